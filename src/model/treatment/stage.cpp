/*
 * Declares a stage's variables, builds the table set its clients receive, and stores the stage.
 * During checking, the programs run first, and the screens then declare their inputs. For the run,
 * BuildStageTables copies what the screens use into a client context that neighbouring stages may
 * share. Loading translates older start codes and timeout texts into the present fields.
 */
#include "model/treatment/stage.h"

#include <array>
#include <optional>
#include <string_view>

#include "calc/context/guards.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/text.h"
#include "model/boxes/button_time.h"
#include "model/programs/program.h"
#include "model/stored_fields.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithStartOptions = 17;

// What stands between "=" and ";" in a text that ends with that ";".
std::optional<std::string> AssignedExpression(std::string_view text) {
    text = TrimRight(text);
    if (!text.ends_with(';') || text.find(';') != text.size() - 1) {
        return std::nullopt;
    }
    text.remove_suffix(1);
    const auto equals = text.find('=');
    return std::string(equals == std::string_view::npos ? text : text.substr(equals + 1));
}

}  // namespace

// A loaded number outside the enumeration counts as using the timeout here, although TimeoutAlways
// is false for it.
bool QIVStage::UsesTimeout() const {
    return timeoutType == TimeoutType::IfNoInput ? !HasInput() : timeoutType != TimeoutType::Never;
}

void QIVStage::PrepareProgramScopes(CMultiVarTable& context) const {
    const CCheckModeLock checkMode(context);
    const CScopeSaver savedScopes(context);
    // Entries of the list that are not a QIVProgram are passed over.
    for (const QIVAnyProgram& node : programs) {
        if (const auto* program = NodeAs<QIVProgram>(&node)) {
            program->OpenScopes({}, context);
            RunProgramText(program->program, context);
        }
    }
}

void QIVStage::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    // Programs come first, so that what they assign is already declared when the screens are
    // handled.
    PrepareProgramScopes(context);
    const PathEntry entry(path, *this);
    activeScreen.DeclareVariables(context, path);
    waitingScreen.DeclareVariables(context, path);
    for (const QIVWindow& box : activeScreen.boxes) {
        DeclareButtonTimeVariables(context, name, box);
    }
}

void QIVStage::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                    NodePath& path) const {
    const PathEntry entry(path, *this);
    activeScreen.DeclareUsedVariables(target, source, path);
    waitingScreen.DeclareUsedVariables(target, source, path);
}

void QIVStage::BuildStageTables(const CMultiVarTable& source, const CPGXGenParam& background,
                                const QIVStage* groupHead) {
    // The group's first stage must be built before the others, since they take over its pointer,
    // which is dereferenced below. Whatever a later stage adds is then visible to the whole group.
    m_clientContext = groupHead ? groupHead->m_clientContext
                                : std::make_shared<CMultiVarTable>(background.MakeClientContext(source));
    NodePath path;
    DeclareUsedVariables(*m_clientContext, source, path);
    DeclareInputArrays(*m_clientContext, path);
}

void QIVStage::Serialize(CVersionArchive& archive) {
    archive.Text(name);
    programs.Serialize(archive);
    SerializeText(archive, timeout);
    if (archive.GetVersion() >= kFirstVersionWithStartOptions) {
        SerializeWord(archive, startWaitForAll);
        SerializeText(archive, startCondition);
        SerializeWord(archive, singleEntry);
        SerializeWord(archive, singleEntryContinuation);
        archive.Enum32(timeoutType);
    } else {
        ReadStartCode(archive);
    }
    SerializeScreens(archive, activeScreen, waitingScreen);

    if (archive.IsLoading()) {
        // The client context is derived and not stored, so one from before loading must not
        // survive.
        m_clientContext.reset();
        RepairTimeout();
    }
}

// The code is an index into the table: 2 means wait for all, single entry, and a timeout if there
// is no input. Codes from 6 upwards leave the fields as they were. The reserved words are read in
// either case to keep the archive at the right position.
void QIVStage::ReadStartCode(CVersionArchive& archive) {
    struct Meaning {
        bool waitForAll;
        bool singleEntry;
        TimeoutType timeoutType;
    };
    static constexpr std::array<Meaning, 6> kMeanings = {{
        {true, false, TimeoutType::IfNoInput},
        {false, false, TimeoutType::IfNoInput},
        {true, true, TimeoutType::IfNoInput},
        {false, true, TimeoutType::IfNoInput},
        {true, false, TimeoutType::Always},
        {false, false, TimeoutType::Always},
    }};

    const auto code = archive.Read<std::uint32_t>();
    SerializeReservedWords(archive);
    if (code < kMeanings.size()) {
        startWaitForAll = kMeanings[code].waitForAll;
        singleEntry = kMeanings[code].singleEntry;
        timeoutType = kMeanings[code].timeoutType;
    }
}

// Old documents give the timeout as an assignment.
void QIVStage::RepairTimeout() {
    // A text that compiles is left alone. Otherwise the assigned part is tried, and if that fails
    // too, the timeout becomes 99 and the user is told.
    if (timeout.Compile(Report::Quiet)) {
        return;
    }
    timeout = AssignedExpression(timeout.Text()).value_or("");
    if (!timeout.Compile(Report::Quiet)) {
        timeout = "99";
        ShowMessage("timout not readable; defined as 99");
    }
}

}  // namespace murvel
