/*
 * Runs a description either as a writer or as a reader. For an export Run calls it once between
 * two braces; for an import ReadEntries calls it for every word until the block ends. The current
 * word and the mark that it has been taken are the state that the entries share: the first entry
 * that matches takes the word and reads its value, and a word that is left over is an error. Child
 * nodes pass through NestedNode, which deals with the heading and runs the node's own description
 * one level deeper.
 */
#include "model/text_format/text_block.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "foundation/objects/archive.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr std::string_view kParseProblem = "parse problem";

}  // namespace

// With three words, 0 to 2 select one of them, while -1 and 3 give the fallback.
std::string_view ChoiceWords::WordFor(int value) const {
    return value >= 0 && value < std::ssize(words) ? words[value] : otherwise;
}

// Only the list is searched. The fallback word is understood only if it is in the list as well, as
// "SESSION" is at position 2.
std::optional<int> ChoiceWords::ValueOf(std::string_view word) const {
    const auto found = std::ranges::find(words, word);
    return found == words.end() ? std::nullopt : std::optional<int>(found - words.begin());
}

void TextBlock::Write(QIVExportFile& out, const NodeFormats& formats, const Describe& describe) {
    TextBlock(nullptr, &out, formats, 1).Run(describe);
}

void TextBlock::Read(QIVImportFile& in, const NodeFormats& formats, const Describe& describe) {
    // The heading itself is not used, but the call has to be made: it consumes the "{" that Run
    // expects to be behind it.
    in.ReadHeading();
    TextBlock(&in, nullptr, formats, 1).Run(describe);
    // One "}" too many ends the block early; what follows it must not be dropped in silence.
    if (!in.AtEnd()) {
        in.ReportError(kParseProblem);
    }
}

void TextBlock::Nested(const Describe& describe) const {
    if (IsReading()) {
        m_in->TryReadOpenBrace();
    }
    TextBlock(m_in, m_out, m_formats, m_depth + 1).Run(describe);
}

void TextBlock::NestedNode(const NodeFormat& format, QIVStageTreeItem& node) const {
    if (IsReading()) {
        ReadHeading(format, node);
    } else {
        WriteHeading(format, node);
    }
    TextBlock(m_in, m_out, m_formats, m_depth + 1).Run([&](TextBlock& block) {
        format.describe(block, node);
    });
}

// An export writes both braces here. For an import the caller has dealt with the opening brace,
// and ReadEntries consumes the closing one.
void TextBlock::Run(const Describe& describe) {
    if (!IsReading()) {
        m_out->OpenBlock();
        describe(*this);
        m_out->CloseBlock();
    } else if (m_depth > CVersionArchive::kMaxNesting) {
        m_in->ReportError("The blocks are nested too deeply.");
    } else {
        ReadEntries(describe);
    }
}

void TextBlock::ReadEntries(const Describe& describe) {
    while (std::optional<std::string> word = m_in->ReadWord()) {
        m_keyword = std::move(*word);
        m_taken = false;
        describe(*this);
        if (!m_taken) {
            m_in->ReportError("Unknown identifier: " + m_keyword);
        }
    }
    // The loop stops at anything that is no word, so here it turns out whether that was the proper
    // end. After an earlier error this check fails too, but its message is no longer shown.
    if (!m_in->TryReadCloseBrace()) {
        m_in->ReportError(kParseProblem);
    }
}

bool TextBlock::Takes(std::string_view keyword) {
    // Once a word is taken, later entries with the same keyword are refused, so a value is not
    // read twice. In an export no word has been read, which is why the entry functions can call
    // this after writing and return false.
    if (m_taken || keyword != m_keyword) {
        return false;
    }
    m_taken = true;
    return true;
}

bool TextBlock::Flag(std::string_view keyword, bool& value) {
    if (!IsReading()) {
        m_out->WriteBoolOption(keyword, value);
    }
    return Takes(keyword) && Assign(value, m_in->ReadBoolOption(keyword));
}

bool TextBlock::Integer(std::string_view keyword, int& value) {
    if (!IsReading()) {
        m_out->WriteIntOption(keyword, value);
    }
    return Takes(keyword) && Assign(value, m_in->ReadIntOption(keyword));
}

bool TextBlock::Real(std::string_view keyword, double& value) {
    if (!IsReading()) {
        m_out->WriteRealOption(keyword, value);
    }
    return Takes(keyword) && Assign(value, m_in->ReadRealOption(keyword));
}

// The form pairs the member functions that write and read one kind of text. The rule for empty
// texts affects only writing. Nothing is returned both when the keyword is another one and when
// its value could not be read.
std::optional<std::string> TextBlock::Text(const TextForm& form, std::string_view keyword,
                                           std::string_view text, IfEmpty ifEmpty) {
    if (!IsReading() && (!text.empty() || ifEmpty == IfEmpty::Written)) {
        (m_out->*form.write)(keyword, text);
    }
    return Takes(keyword) ? (m_in->*form.read)(keyword) : std::nullopt;
}

std::optional<std::string> TextBlock::ChoiceWord(std::string_view keyword, std::string_view word) {
    return Text({&QIVExportFile::WriteWordOption, &QIVImportFile::ReadChoiceOption}, keyword, word,
                IfEmpty::Written);
}

void TextBlock::ReportUnknownChoice(std::string_view keyword) const {
    m_in->ReportError(fmt::format("unknown option in {}", keyword));
}

bool TextBlock::ChoiceNumber(std::string_view keyword, int& number, const ChoiceWords& choices) {
    const std::optional<std::string> word = ChoiceWord(keyword, choices.WordFor(number));
    if (word && !Assign(number, choices.ValueOf(*word))) {
        ReportUnknownChoice(keyword);
        return false;
    }
    // True only after a word was read and recognised; an export returns false.
    return word.has_value();
}

bool TextBlock::Program(ProgramText& program) {
    if (!IsReading()) {
        m_out->WriteProgramText(program.Text());
    }
    if (!Takes("do")) {
        return false;
    }
    // The text is stored first, since Compile works on the stored program. A block that cannot be
    // read and one that does not compile end in the same error.
    if (Assign(program, m_in->ReadBlock()) && program.Compile()) {
        return true;
    }
    m_in->ReportError("Syntax error in program.");
    return false;
}

bool TextBlock::Children(QIVStageTreeItemArray& list) {
    if (IsReading()) {
        // A description may offer the word to several lists, so one that is taken already must not
        // create a second child.
        return !m_taken && ReadChild(list);
    }
    for (int index = 0; index < list.Count(); ++index) {
        WriteChild(list.GetAt(index));
    }
    return false;
}

void TextBlock::WriteChild(QIVStageTreeItem& child) const {
    const auto format =
        std::ranges::find_if(m_formats, [&](const NodeFormat& each) { return each.fits(child); });
    if (format == m_formats.end()) {
        return;
    }
    if (!format->keyword.empty()) {
        m_out->WriteKeyword(format->keyword);
    }
    NestedNode(*format, child);
}

bool TextBlock::ReadChild(QIVStageTreeItemArray& list) {
    const auto format = std::ranges::find(m_formats, m_keyword, &NodeFormat::keyword);
    if (format == m_formats.end() || !format->create) {
        return false;
    }
    std::unique_ptr<QIVStageTreeItem> child = format->create();
    // The list can judge only a real node, so one is made first. If it is refused it is destroyed
    // again, and the word stays free for the next list.
    if (!list.Accepts(*child)) {
        return false;
    }
    m_taken = true;
    child->ResetPlacement();
    // The child joins the list before its block is read, and NestedNode fills it in place. After
    // an error inside the block the partly read child stays in the list.
    NestedNode(*format, list.Append(std::move(child)));
    return true;
}

void TextBlock::WriteHeading(const NodeFormat& format, QIVStageTreeItem& node) const {
    if (format.heading == Heading::None) {
        return;
    }
    const std::string& name = format.name(node);
    // A name with other characters, such as a space, falls back to quotes, which ReadName
    // understands too.
    if (format.heading == Heading::Word && std::ranges::all_of(name, QIVImportFile::IsNameCharacter)) {
        m_out->WriteToken(name);
    } else {
        m_out->WriteQuoted(name);
    }
}

void TextBlock::ReadHeading(const NodeFormat& format, QIVStageTreeItem& node) const {
    // Whatever the heading, the opening brace is dealt with here, as Run does not look for it.
    // ReadUntil and the reader of free headings consume it themselves; the quoted and the bare
    // name need a step of their own.
    switch (format.heading) {
    case Heading::None:
        if (const std::optional<std::string> text = m_in->ReadUntil('{'); !text) {
            m_in->ReportError("leading bracket { not found");
        } else if (!Trim(*text).empty()) {
            m_in->ReportError("Unknown Option before {");
        }
        break;
    case Heading::Quoted:
        format.name(node) = m_in->ReadQuotedString().value_or("");
        m_in->TryReadOpenBrace();
        break;
    case Heading::Word:
        format.name(node) = m_in->ReadName();
        m_in->TryReadOpenBrace();
        break;
    case Heading::Free: format.name(node) = m_in->ReadHeading().value_or(""); break;
    }
}

}  // namespace murvel
