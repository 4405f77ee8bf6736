// The two columns of a questionnaire form: the labels in one, the answers in the other.
#pragma once

#include "client/screen/layout/mirror.h"
#include "foundation/geometry.h"

namespace murvel {

class QIVQuesterRuler;

struct HorizontalSpan {
    int left = 0;
    int right = 0;

    int Width() const { return right - left; }
    HorizontalSpan Inset(int distance) const { return {left + distance, right - distance}; }
    Rect At(int top, int height) const { return {left, top, right, top + height}; }
};

// Already mirrored for a language that reads from right to left.
struct FormColumns {
    // Those of a form before its first ruler.
    static FormColumns Initial(int formWidth, ReadingDirection direction);
    // A size that cannot be read shows its message and counts as 0.
    static FormColumns OfRuler(QIVQuesterRuler ruler, int formWidth, ReadingDirection direction);

    // Between the columns.
    int space = 0;
    HorizontalSpan label{};
    HorizontalSpan answer{};
    // Both columns.
    HorizontalSpan wide{};
    // Of wide radio lines and their titles, between the end texts.
    HorizontalSpan header{};
};

}  // namespace murvel
