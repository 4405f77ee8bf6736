/*
 * Turns the list of players into two tab-separated tables, one of addresses and one of payments,
 * with a heading and then a line for each player. Players are numbered from 1 in the text, but the
 * cells of the session table are fetched by the index from 0. A player without an address is
 * written with a default CSubjectInfo, so nobody is left out.
 */
#include "server/files/payment_file.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "calc/tables/var_table.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/cell_text.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "server/clients/player.h"

namespace murvel {
namespace {

constexpr double kPaymentStep = 0.1;
constexpr double kArithmeticNoise = 1e-9;
constexpr int kMoneyDecimals = 2;

std::string ExtraCell(const CVarTable& session, int subject, const PaymentColumn& column) {
    const std::optional<CValue> value = session.GetCell(column.variable, subject);
    return value ? FormatRoundedToStep(value->GetNumber(), column.step) : "???";
}

}  // namespace

// In doubles 0.1 + 0.2 is 0.30000000000000004, which a plain rounding up could turn into 0.4; it
// lies within the noise of 0.3 and stays there. 12.31 is 0.01 away from 12.3, far more than the
// noise, and becomes 12.4.
double RoundUpPayment(double amount) {
    const double nearest = RoundToStep(amount, kPaymentStep);
    return std::abs(amount - nearest) <= kArithmeticNoise ? nearest : CeilToStep(amount, kPaymentStep);
}

void WriteAddressFile(TextWriter& file, const std::filesystem::path& path, std::span<const CPlayer> players) {
    file.Write(fmt::format("{}\t{}", strAtAtQuoted, strSubject));
    CSubjectInfo::WriteHeader(file);
    file.WriteLine();
    for (const CPlayer& player : players) {
        file.Write(fmt::format("{}\t{}", PathToText(path), player.GetIndex() + 1));
        player.address.value_or(CSubjectInfo()).WriteRecord(file);
        file.WriteLine();
    }
}

void WritePaymentFile(TextWriter& file, const std::filesystem::path& path, std::span<const CPlayer> players,
                      const CVarTable& session, std::span<const PaymentColumn> extraColumns) {
    file.Write("Subject\tComputer\tInterested\tName\tProfit\tSignature");
    for (const PaymentColumn& column : extraColumns) {
        file.Write(fmt::format("\t{}", BlankOutSeparators(column.label)));
    }
    file.WriteLine();

    double total = 0;
    for (const CPlayer& player : players) {
        const CSubjectInfo address = player.address.value_or(CSubjectInfo());
        const double earned =
            session.GetCell(strMoneyEarned, player.GetIndex()).value_or(CValue()).GetNumber();
        const double payment = RoundUpPayment(earned);
        // The rounded payments are added up, so that the total agrees with the lines above it: two
        // earnings of 12.31 make 24.80, not 24.62.
        total += payment;
        // The last tab leaves the signature empty; each further column then brings its own tab.
        file.Write(fmt::format("{}\t{}\t{}\t{}\t{}\t", player.GetIndex() + 1, player.GetName(),
                               address.moreExperiments ? "OK" : strNo,
                               BlankOutSeparators(address.lastName + ", " + address.firstName),
                               FormatFixed(payment, kMoneyDecimals)));
        for (const PaymentColumn& column : extraColumns) {
            file.Write(fmt::format("\t{}", ExtraCell(session, player.GetIndex(), column)));
        }
        file.WriteLine();
    }
    // The path comes under "Name" and the total under "Profit". One tab for each further column
    // keeps this line as wide as the others.
    file.WriteLine(fmt::format("Experiment \t\t\t{}\t{}\t{}", PathToText(path),
                               FormatFixed(total, kMoneyDecimals), std::string(extraColumns.size(), '\t')));
}

}  // namespace murvel
