// The inside of one pair of braces, for export and import alike. A block is described once, by a function
// that names its entries and children in their order:
//
//     void DescribeSlide(TextBlock& block, QIVSlide& slide) {
//         block.Expression("duration", slide.duration);
//         block.Children(slide.boxes);
//     }
//
// An export calls that function once, and every line of it writes. An import calls it for each keyword that
// it meets, and only the line with that keyword reads. A line answers true when it has just read its value.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/language/source_text.h"
#include "model/text_format/export_file.h"
#include "model/text_format/import_file.h"
#include "model/text_format/node_format.h"
#include "model/tree/node_list.h"

namespace murvel {

// The words of an enumeration, each at the index of its value.
struct ChoiceWords {
    std::span<const std::string_view> words;
    // Written for a value that has no word.
    std::string_view otherwise = {};

    std::string_view WordFor(int value) const;
    std::optional<int> ValueOf(std::string_view word) const;
};

// An empty text is mostly left out. It has to be written where a missing entry would bring back a default.
enum class IfEmpty { LeftOut, Written };

class TextBlock {
public:
    using Describe = std::function<void(TextBlock&)>;

    // The outermost block of a file, from behind its title.
    static void Write(QIVExportFile& out, const NodeFormats& formats, const Describe& describe);
    // The same from behind the first word. The title is skipped, and the file must end with the block.
    static void Read(QIVImportFile& in, const NodeFormats& formats, const Describe& describe);

    bool Flag(std::string_view keyword, bool& value);
    bool Integer(std::string_view keyword, int& value);
    bool Real(std::string_view keyword, double& value);

    template <class Enum>
    bool Choice(std::string_view keyword, Enum& value, const ChoiceWords& choices) {
        int number = static_cast<int>(value);
        return ChoiceNumber(keyword, number, choices) &&
               Assign(value, std::optional(static_cast<Enum>(number)));
    }

    // The texts. A field is a std::string or a SourceText.

    // Without quotes and on one line.
    template <class Field>
    bool Expression(std::string_view keyword, Field& field, IfEmpty ifEmpty = IfEmpty::LeftOut) {
        return Assign(field, Text(kExpression, keyword, TextOf(field), ifEmpty));
    }
    // Without quotes and just as it is.
    bool Raw(std::string_view keyword, std::string& field) {
        return Assign(field, Text(kRaw, keyword, field, IfEmpty::LeftOut));
    }
    // What is usually a single word, such as the name of a table or variable.
    template <class Field>
    bool Word(std::string_view keyword, Field& field, IfEmpty ifEmpty = IfEmpty::LeftOut) {
        return Assign(field, Text(kWord, keyword, TextOf(field), ifEmpty));
    }
    // In quotes and on one line.
    template <class Field>
    bool String(std::string_view keyword, Field& field, IfEmpty ifEmpty = IfEmpty::LeftOut) {
        return Assign(field, Text(kString, keyword, TextOf(field), ifEmpty));
    }
    // In quotes and over as many lines as it has.
    template <class Field>
    bool Lines(std::string_view keyword, Field& field, IfEmpty ifEmpty = IfEmpty::LeftOut) {
        return Assign(field, Text(kLines, keyword, TextOf(field), ifEmpty));
    }

    // A "do" block. One that does not compile fails the import.
    bool Program(ProgramText& program);

    // An import takes the keyword of every node that the list can hold.
    bool Children(QIVStageTreeItemArray& list);

    // For entries that an export leaves out unless `condition` holds. An import takes them always.
    bool WritesIf(bool condition) const { return IsReading() || condition; }

    // The means for whatever has a form of its own.

    bool IsReading() const { return m_in != nullptr; }
    QIVImportFile& In() const { return *m_in; }
    QIVExportFile& Out() const { return *m_out; }
    // Whether an import has met this keyword. If so, the caller must read what belongs to it.
    bool Takes(std::string_view keyword);
    // The keyword that an import has met and no line has taken so far, or null.
    const std::string* UnknownKeyword() const { return IsReading() && !m_taken ? &m_keyword : nullptr; }
    // An entry whose value is one word: writes `word`, or gives the word that it has read.
    std::optional<std::string> ChoiceWord(std::string_view keyword, std::string_view word);
    void ReportUnknownChoice(std::string_view keyword) const;
    // An inner block. The caller has written or read its keyword and heading; the "{" may be missing.
    void Nested(const Describe& describe) const;
    // The same for a node that exists already.
    void NestedNode(const NodeFormat& format, QIVStageTreeItem& node) const;

private:
    struct TextForm {
        void (QIVExportFile::*write)(std::string_view, std::string_view);
        std::optional<std::string> (QIVImportFile::*read)(std::string_view);
    };
    static constexpr TextForm kExpression{&QIVExportFile::WriteFlatTextOption,
                                          &QIVImportFile::ReadTextOption};
    static constexpr TextForm kRaw{&QIVExportFile::WriteTextOption, &QIVImportFile::ReadTextOption};
    static constexpr TextForm kWord{&QIVExportFile::WriteWordOption, &QIVImportFile::ReadWordOption};
    static constexpr TextForm kString{&QIVExportFile::WriteStringOption, &QIVImportFile::ReadStringOption};
    static constexpr TextForm kLines{&QIVExportFile::WriteQuotedTextOption, &QIVImportFile::ReadStringOption};

    TextBlock(QIVImportFile* in, QIVExportFile* out, const NodeFormats& formats, int depth)
        : m_in(in), m_out(out), m_formats(formats), m_depth(depth) {}

    static std::string_view TextOf(const std::string& field) { return field; }
    template <class Tree>
    static std::string_view TextOf(const SourceText<Tree>& field) {
        return field.Text();
    }

    template <class Field, class Value>
    static bool Assign(Field& field, std::optional<Value> value) {
        if (value) {
            field = std::move(*value);
        }
        return value.has_value();
    }

    std::optional<std::string> Text(const TextForm& form, std::string_view keyword, std::string_view text,
                                    IfEmpty ifEmpty);
    bool ChoiceNumber(std::string_view keyword, int& number, const ChoiceWords& choices);
    void Run(const Describe& describe);
    void ReadEntries(const Describe& describe);
    void WriteChild(QIVStageTreeItem& child) const;
    bool ReadChild(QIVStageTreeItemArray& list);
    void WriteHeading(const NodeFormat& format, QIVStageTreeItem& node) const;
    void ReadHeading(const NodeFormat& format, QIVStageTreeItem& node) const;

    // One of the two is null.
    QIVImportFile* m_in;
    QIVExportFile* m_out;
    const NodeFormats& m_formats;
    int m_depth;
    std::string m_keyword;
    bool m_taken = true;
};

// Descriptions take their nodes as changeable because they also read. An export changes nothing.
template <class T>
T& ForExport(const T& object) {
    return const_cast<T&>(object);
}

}  // namespace murvel
