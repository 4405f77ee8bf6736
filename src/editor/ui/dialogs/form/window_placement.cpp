/*
 * Converts between a window's normal rectangle with its maximised state and a fixed record of
 * little-endian numbers. Decoding checks the record's size and rectangle before it gives a
 * placement, and ignores the fields that encoding fills with constants, apart from the length.
 */
#include "editor/ui/dialogs/form/window_placement.h"

#include <array>
#include <cstdint>

#include <QtEndian>

namespace murvel::form {
namespace {

constexpr int kFields = 11;
constexpr std::int32_t kRecordBytes = kFields * sizeof(std::int32_t);
constexpr std::int32_t kShowNormal = 1;
constexpr std::int32_t kShowMaximized = 3;
constexpr std::int32_t kNoPosition = -1;

// The order is the order in the record. The list of values in EncodePlacement has to follow it,
// and kFields has to match the number of names.
enum Field { kLength, kFlags, kShowCommand, kMinX, kMinY, kMaxX, kMaxY, kLeft, kTop, kRight, kBottom };

using Record = std::array<std::int32_t, kFields>;

}  // namespace

QByteArray EncodePlacement(const WindowPlacement& placement) {
    // With left 100 and width 800 the right edge is stored as 900, whereas QRect::right() would
    // give 899.
    const QRect& normal = placement.normal;
    // The right and bottom edges lie just outside the window, as the record has them.
    const Record fields = {kRecordBytes,
                           0,
                           placement.maximized ? kShowMaximized : kShowNormal,
                           kNoPosition,
                           kNoPosition,
                           kNoPosition,
                           kNoPosition,
                           normal.left(),
                           normal.top(),
                           normal.left() + normal.width(),
                           normal.top() + normal.height()};
    QByteArray record(kRecordBytes, '\0');
    for (int field = 0; field < kFields; ++field) {
        qToLittleEndian(fields[field], record.data() + field * sizeof(std::int32_t));
    }
    return record;
}

std::optional<WindowPlacement> DecodePlacement(const QByteArray& record) {
    if (record.size() != kRecordBytes) {
        return std::nullopt;
    }
    Record fields{};
    for (int field = 0; field < kFields; ++field) {
        fields[field] = qFromLittleEndian<std::int32_t>(record.constData() + field * sizeof(std::int32_t));
    }
    const int width = fields[kRight] - fields[kLeft];
    const int height = fields[kBottom] - fields[kTop];
    // The length must agree inside the record as well as outside. A rectangle with left 100 and
    // right 100 has no width and is refused.
    if (fields[kLength] != kRecordBytes || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Any show command other than kShowMaximized counts as not maximised.
    return WindowPlacement{QRect(fields[kLeft], fields[kTop], width, height),
                           fields[kShowCommand] == kShowMaximized};
}

}  // namespace murvel::form
