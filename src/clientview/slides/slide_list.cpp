/*
 * Flattens a box's tree of slides and sequences into one list in playing order. PrepareNodes walks
 * the tree and calls itself again through PrepareSequence, once for each record of the sequence's
 * cursor, so a slide inside is evaluated and drawn anew with that record's values. The variable
 * context is shared by the whole walk, which makes the order of evaluation matter. Repetitions
 * copy finished entries and evaluate nothing again.
 */
#include "clientview/slides/slide_list.h"

#include <cstddef>
#include <utility>

#include "calc/context/multi_var_table.h"
#include "calc/language/text_functions.h"
#include "clientview/plots/drawing/plot_renderer.h"
#include "foundation/app/outside_world.h"
#include "foundation/text/numbers.h"
#include "model/boxes/slide_show.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {
namespace {

class SlidePreparer {
public:
    SlidePreparer(const QIVSlideShowWindow& box, const SlideSetup& setup, CMultiVarTable& context)
        : m_box(box), m_setup(setup), m_context(context) {}

    // Moves the list out, so a preparer serves for one call. The closing slide is added regardless
    // of IsFull, so the list is never empty and can hold kMaxSlides + 1 entries.
    SlideList Prepare() && {
        PrepareNodes(m_box.slides);
        m_slides.push_back({.drawing = std::make_shared<QIVPlot>()});
        return std::move(m_slides);
    }

private:
    bool IsFull() const { return m_slides.size() >= kMaxSlides; }

    void PrepareNodes(const NodeList<SlideNode>& nodes) {
        for (const SlideNode& node : nodes) {
            if (IsFull() || !HoldsOrIsEmpty(node.displayCondition, m_context)) {
                continue;
            }
            if (const auto* slide = NodeAs<QIVSlide>(&node)) {
                PrepareSlide(*slide);
            } else if (const auto* sequence = NodeAs<QIVSlideSequence>(&node)) {
                PrepareSequence(*sequence);
            }
        }
    }

    void PrepareSlide(const QIVSlide& slide) {
        auto drawing = std::make_shared<QIVPlot>();
        Rect free{0, 0, m_setup.size.width, m_setup.size.height};
        const int count = slide.boxes.Count();
        for (int step = 0; step < count; ++step) {
            // With firstBoxesOnTop, three boxes are drawn in the order 2, 1, 0, otherwise 0, 1, 2.
            const int index = m_setup.firstBoxesOnTop ? count - 1 - step : step;
            const auto* box = NodeAs<QIVPlotWindow>(&slide.boxes[index]);
            if (box && HoldsOrIsEmpty(box->displayCondition, m_context)) {
                m_renderer.DrawPlotBox(*box, box->CutFreeRect(free, m_context), m_context, *drawing);
            }
        }
        // Without vsync the expression counts seconds, so 0.5 becomes 500; with vsync, 30 stays 30
        // frames.
        const double duration = EvaluateExpressionText(slide.duration, m_context, 0);
        m_slides.push_back({slide.id, std::move(drawing),
                            ToInteger(m_box.vsync ? duration : duration * kMillisecondsPerSecond)});
    }

    void PrepareSequence(const QIVSlideSequence& sequence) {
        const std::size_t first = m_slides.size();
        // Evaluated before the cursor's scope opens, so the count does not depend on the
        // sequence's own records.
        const int repetitions = ToInteger(EvaluateExpressionText(sequence.repetition, m_context, 0));
        CVarTableCursor cursor = sequence.MakeCursor();
        m_context.CheckCursor(cursor);
        cursor.Refresh(m_context);
        m_context.OpenCursorScope(cursor);
        while (m_context.NextRecord()) {
            PrepareNodes(sequence.slides);
        }
        Repeat(first, repetitions);
    }

    // The repetitions come on top of the first pass.
    void Repeat(std::size_t first, int repetitions) {
        // With first = 2, five slides and two repetitions, count is 6: entries 2 to 7 are copied
        // to 5 to 10, the later ones from copies just made.
        const std::size_t count = repetitions > 0 ? (m_slides.size() - first) * repetitions : 0;
        for (std::size_t copied = 0; copied < count && !IsFull(); ++copied) {
            m_slides.push_back(m_slides[first + copied]);
        }
    }

    const QIVSlideShowWindow& m_box;
    const SlideSetup& m_setup;
    CMultiVarTable& m_context;
    // Must stay after m_setup and before m_renderer, whose initializer uses it.
    QIVPlotBitmapCache m_pictures{m_setup.resources};
    PlotRenderer m_renderer{m_setup.resources, m_pictures, m_setup.codePage};
    SlideList m_slides;
};

}  // namespace

SlideList PrepareSlides(const QIVSlideShowWindow& box, const SlideSetup& setup, CMultiVarTable& context) {
    return SlidePreparer(box, setup, context).Prepare();
}

}  // namespace murvel
