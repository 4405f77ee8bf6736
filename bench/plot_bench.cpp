// How fast a large plot is redrawn and follows a drag, and how punctually slides appear. All go through the
// real widgets, up to the finished pixels of the window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QWidget>

#include "bench/report/report.h"
#include "clientview/plots/plot_ctrl.h"
#include "clientview/ui/client_views.h"
#include "foundation/app/app.h"
#include "platform/real_world.h"
#include "tests/clientview/support/box_screen.h"

namespace murvel::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Size kWindow{1024, 768};
constexpr int kPoints = 5000;
constexpr int kRounds = 41;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1);
}

// Notes when a widget is painted, and ends the loop after so many times.
struct PaintWatch : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            times.push_back(Clock::now());
            if (times.size() == wanted) {
                loop.quit();
            }
        }
        return false;
    }

    std::size_t wanted = 0;
    std::vector<Clock::time_point> times;
    QEventLoop loop;
};

// Of the step together with the painting that it causes.
double MedianTime(QWidget& widget, const std::function<void(int round)>& step) {
    PaintWatch watch;
    widget.installEventFilter(&watch);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        step(round);
        QCoreApplication::processEvents();
        times.push_back(MillisecondsBetween(start, Clock::now()));
    }
    if (watch.times.size() != kRounds) {
        throw std::runtime_error("Not every step was painted");
    }
    return Quantile(times, 0.5);
}

// A window that is filled by one box, with a price series of `records` steps in the table "t".
struct Stage {
    Stage(const std::string& box, int records) : screen(box, Tables(records)) {
        screen.Build(views, kWindow);
        widget = views.MakeBoxWidget(screen.BoxAt<CustomBox>(), &window);
        widget->resize(kWindow.width, kWindow.height);
        window.resize(widget->size());
        window.show();
        screen.Show();
    }

    static std::string Tables(int records) {
        std::string text = "globals: G | 1; subjects: S | 1 | 2; t: X Y";
        for (int record = 0; record < records; ++record) {
            const double price = 50 * std::sin(record / 400.0) + 30 * GetTheApp().Random().Uniform();
            text += fmt::format(" | {} {}", 180.0 * record / records - 90, price);
        }
        return text;
    }

    void SendMouse(QEvent::Type type, Point point) const {
        const QPointF place(point.x, point.y);
        QMouseEvent event(type, place, place, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    ClientViews views{ClientOptions{}};
    test::BoxScreen screen;
    QWidget window;
    QWidget* widget = nullptr;
};

std::string PlotBox(std::string_view graphOptions, std::string_view pointOptions) {
    return fmt::format(R"(plotbox "" {{ hasframe = FALSE; bgcolor = rgb(1,1,1);
        plotaxis "" {{ position = -90; from = -90; to = 90; tickdistance = 10; datalabeldistance = 10;
                       datalabelformat = 1; gridincrement = 10; gridfrom = -90; gridto = 90; }}
        plotgraph "" {{ table = t; {}
            plotpoint "" {{ x = X; y = Y; fillcolor = rgb(0.1, 0.4, 0.8); {}
                plotinput "" {{ action = DRAG; dragsnapx = ToX; dragsnapy = ToY; dragsnapxcorrected = X;
                                dragsnapycorrected = Y; dragsnapprogram = "X = ToX; Y = ToY;"; }} }} }} }})",
                       graphOptions, pointOptions);
}

void MeasurePlot(std::string_view name, const std::string& box) {
    Stage stage(box, kPoints);
    QCoreApplication::processEvents();
    ReportAtMost(fmt::format("redraw 5,000 {}", name),
                 MedianTime(*stage.widget, [&](int) { stage.screen.view->RefreshAfterDataUpdate(); }), 33,
                 "ms");

    const CVarTable& table = *stage.screen.tables->FindTable("t");
    const auto middle = [&](const char* variable) {
        return table.GetCell(variable, kPoints / 2)->GetNumber();
    };
    // NOLINTBEGIN(bugprone-unchecked-optional-access): the middle point lies inside the plot
    const Point grip =
        *stage.screen.BoxAt<QIVPgxPlotCtrl>().Transform().WorldToPixel({middle("X"), middle("Y")});
    // NOLINTEND(bugprone-unchecked-optional-access)
    stage.SendMouse(QEvent::MouseButtonPress, grip);
    const double step = MedianTime(*stage.widget, [&](int round) {
        stage.SendMouse(QEvent::MouseMove, {grip.x + 5 * (round + 1), grip.y + round % 2 * 20});
    });
    stage.SendMouse(QEvent::MouseButtonRelease, grip);
    if (stage.screen.TakeSent().size() != 1) {
        throw std::runtime_error("Nothing was dragged");
    }
    ReportAtMost("follow the drag of one of them", step, 16, "ms");
}

void MeasureSlides() {
    constexpr int kSlides = 100;
    constexpr double kDuration = 100;
    Stage stage(R"(slideshow "" { hasframe = FALSE; slidesequence "" { table = t; slide "" { duration = 0.1;
                       plotbox "" { plotpie "" { x = X; y = Y; xradius = 30; fillcolor = rgb(1,0,0); }
                                    plottext "" { text = "<><Y|0.1>"; fontsize = 60; } } } } })",
                kSlides);
    // The paint that starts the play comes first, and the closing slide last.
    PaintWatch watch;
    watch.wanted = kSlides + 2;
    stage.widget->installEventFilter(&watch);
    watch.loop.exec();

    std::vector<double> errors;
    for (std::size_t paint = 2; paint < watch.times.size(); ++paint) {
        errors.push_back(
            std::abs(MillisecondsBetween(watch.times[paint - 1], watch.times[paint]) - kDuration));
    }
    ReportAtMost("99 of 100 slides of 100 ms are off by at most", Quantile(errors, 0.99), 3, "ms");
    Report("half of them by at most", Quantile(errors, 0.5), "ms");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    using namespace murvel;
    const QApplication qt(argc, argv);
    return bench::RunMeasurements([] {
        RealWorld world(Program::Mirrel);
        QIVApp app(world.Outside());
        const AppScope scope(app);
        app.SeedRandom(1);
        bench::MeasurePlot("points", bench::PlotBox("", ""));
        bench::MeasurePlot("round points, sorted and connected",
                           bench::PlotBox("sorting = X; connectionwidth = 2;", "numedges = 16;"));
        bench::MeasureSlides();
    });
}
