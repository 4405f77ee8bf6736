/*
 * Plays one subject through three periods and a feedback form. In each period a mark is placed in
 * a plot, dragged if need be, and a colour is then picked from a wheel. Places are given in the
 * plot's own coordinates, and PlotField turns them into pixels of the screen.
 */
#include "tests/e2e/plays/examples.h"
#include "tests/e2e/rig/plot_field.h"

namespace murvel::test {
namespace {

const QColor kMarkColor = QColor::fromRgbF(0.85f, 0.15f, 0.15f);

// Places in the segments of the colour wheel.
constexpr QPointF kBlue{0, 6};
constexpr QPointF kOrange{-5, -3};

void PlayPeriod(Lab& lab, QPointF clicked, QPointF dropped, QPointF colour) {
    Computer& subject = lab.Subject(1);
    subject.Await("Click where the triangle was.");
    const PlotField field(subject);
    subject.Display().Click(field.PixelOf(clicked));
    // Once the mark is painted the click has taken effect, and there is something to drag.
    field.AwaitColor(clicked, kMarkColor);
    if (dropped != clicked) {
        // Counted before the drag, because the number of earlier updates is not fixed. The drag is
        // done when one more has been logged.
        const int updates = lab.CountLogged(1, "DataUpdated", "subjects");
        subject.Display().Drag(field.PixelOf(clicked), field.PixelOf(dropped));
        lab.AwaitLogged(1, "DataUpdated", "subjects", updates + 1);
    }
    lab.TakeScreenshot(subject, "place");
    subject.Click("Done");

    subject.Await("Click on the colour");
    lab.TakeScreenshot(subject, "colour");
    subject.Display().Click(field.PixelOf(colour));
    ContinueFrom(lab, "Points for the place", "result");
}

void GiveFeedback(Lab& lab) {
    Computer& subject = lab.Subject(1);
    subject.Choose("The place");
    subject.Choose("too fast");
    for (const char* role : {"slider", "scroll bar"}) {
        const QRect scale = subject.AwaitRole(role).rect;
        // A quarter of the width to the right of the centre, which is three quarters of the way
        // along.
        subject.Display().Click(scale.center() + QPoint(scale.width() / 4, 0));
    }
    subject.Enter("Did you use a trick?", "none");
    lab.TakeScreenshot(subject, "feedback");
    subject.Click("OK");
}

}  // namespace

void PlaySlideTask(Lab& lab) {
    lab.Subject(1).Await("Where was the triangle?");
    lab.TakeScreenshot(lab.Subject(1), "instructions");
    lab.Subject(1).Click("Start");

    PlayPeriod(lab, {4, 3}, {4, 3}, kBlue);
    // The mark is first set at (1, -7) and then dragged, so the tables should hold -6 and 2.
    PlayPeriod(lab, {1, -7}, {-6, 2}, kOrange);
    PlayPeriod(lab, {3, -3}, {3, -3}, kBlue);
    GiveFeedback(lab);
}

}  // namespace murvel::test
