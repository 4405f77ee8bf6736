// A treatment that passes its check, for tests that break it in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "editor/checks/treatment_check.h"
#include "plotquest/node_classes.h"
#include "tests/support/app_test.h"

namespace murvel::test {

// One stage, whose active screen holds a standard box.
struct Sample {
    CPGXGameParam treatment;
    // The references from here on point into the treatment above and are bound in the order of
    // declaration. A copied Sample would still refer to the nodes of the one it was copied from.
    CPGXGenParam& background = treatment.GetBackground();
    QIVStage& stage = background.stages.AddNew();
    QIVDialogWindow& box = stage.activeScreen.boxes.AddNew<QIVDialogWindow>();

    // The screen's next box, named "b".
    template <class Box>
    Box& AddBox() {
        Box& added = stage.activeScreen.boxes.AddNew<Box>();
        added.name = "b";
        return added;
    }
};

inline QIVProgram& AddProgram(NodeList<QIVAnyProgram>& programs, std::string table, std::string text) {
    auto& program = programs.AddNew<QIVProgram>();
    program.table = std::move(table);
    program.program = std::move(text);
    return program;
}

inline QIVInfoItem& AddOutput(NodeList<QIVInfoItem>& items, std::string variable) {
    QIVInfoItem& item = items.AddNew();
    item.variable = std::move(variable);
    item.format = "1";
    return item;
}

inline QIVInfoItem& AddInput(NodeList<QIVInfoItem>& items, std::string variable) {
    QIVInfoItem& item = AddOutput(items, std::move(variable));
    item.input = true;
    item.min = "0";
    item.max = "9";
    return item;
}

// For example, "Error in duration" and "Slide" give the line "Error: Error in duration" and below
// it the line Item: "Slide". Quotes within a label stay as they are.
inline std::string Reported(std::string_view message, std::string_view label) {
    return fmt::format("Error: {}\nItem: \"{}\"", message, label);
}

struct CheckCase {
    // A plain function pointer, so the lambdas in the tables cannot capture and work on the Sample
    // alone.
    void (*change)(Sample&);
    // The last message, and the counters with blanks between. Without a message the check passes.
    std::string message = {};
    std::string path = {};
};

class CheckTest : public AppTest {
protected:
    // The check must succeed exactly when no message is expected. Taking the messages empties
    // their list, so the same Sample can be checked again after its next change.
    void ExpectCheck(Sample& sample, std::string_view message, std::string_view path) {
        CLevelCounter counter;
        EXPECT_EQ(CheckTreatment(sample.treatment, {world.loop, app.Random()}, counter), message.empty());
        const std::vector<std::string> messages = TakeMessages();
        EXPECT_EQ(messages.empty() ? "" : messages.back(), message);
        EXPECT_EQ(fmt::to_string(fmt::join(counter.Counters(), " ")), path);
    }

    void ExpectChecks(const std::vector<CheckCase>& cases) {
        for (const CheckCase& each : cases) {
            // The number of the case is its distance from the first element of the vector.
            SCOPED_TRACE(fmt::format("case {}: {}", &each - cases.data(), each.message));
            // A new Sample for each case keeps the changes from adding up.
            Sample sample;
            each.change(sample);
            ExpectCheck(sample, each.message, each.path);
        }
    }
};

}  // namespace murvel::test
