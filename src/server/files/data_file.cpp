#include "server/files/data_file.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

bool EndsInMidLine(const fs::path& path, std::uint64_t size) {
    if (size == 0) {
        return false;
    }
    FileReader file(path);
    file.Seek(size - 1);
    char last = 0;
    return file.ReadSome({&last, 1}) == 1 && last != '\n';
}

}  // namespace

DataFile::DataFile(fs::path path, std::string extension, Writer head)
    : m_path(std::move(path)), m_extension(std::move(extension)), m_head(std::move(head)) {}

void DataFile::Append(const Writer& piece) {
    while (!TryAppend(piece)) {
        AskForOtherPath();
    }
}

void DataFile::Rewrite(const Writer& content) {
    while (!TryRewrite(content)) {
        AskForOtherPath();
    }
}

void DataFile::Open() {
    Append([](TextWriter& /*file*/, const fs::path& /*path*/) {});
}

bool DataFile::ContinueIn(const fs::path& path) {
    try {
        auto file = std::make_unique<FileWriter>(path, WriteMode::Append);
        if (EndsInMidLine(path, file->Size())) {
            TextWriter(*file).WriteLine();
            file->Flush();
        }
        m_wholeSize = file->Size();
        m_file = std::move(file);
        m_path = path;
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void DataFile::Sync() {
    try {
        if (m_file) {
            m_file->Sync();
        }
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): see below
        // Not every file system can. One that is really failing shows it at the next write.
    }
}

bool DataFile::TryAppend(const Writer& piece) {
    if (!m_file) {
        // A second try of the same file, after room has been made, keeps what the file has.
        m_file = TryOpen<FileWriter>(m_path, m_wholeSize > 0 ? WriteMode::Append : WriteMode::Replace);
        if (!m_file) {
            return false;
        }
        DropBrokenTail();
    }
    try {
        TextWriter text(*m_file);
        if (m_head && m_file->Size() == 0) {
            m_head(text, m_path);
        }
        piece(text, m_path);
        m_file->Flush();
        m_wholeSize = m_file->Size();
        return true;
    } catch (const FileError& error) {
        DropBrokenTail();
        m_file.reset();
        ReportFailure(error);
        return false;
    }
}

void DataFile::DropBrokenTail() {
    try {
        if (m_file->Size() > m_wholeSize) {
            m_file->Truncate(m_wholeSize);
        }
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): see below
        // The file is out of reach altogether, and the write's own failure is the one to report.
    }
}

bool DataFile::TryRewrite(const Writer& content) {
    const auto file = TryOpen<SafeFileWriter>(m_path);
    if (!file) {
        return false;
    }
    try {
        TextWriter text(*file);
        content(text, m_path);
        file->Commit();
        return true;
    } catch (const FileError& error) {
        ReportFailure(error);
        return false;
    }
}

void DataFile::ReportFailure(const FileError& error) const {
    ShowMessage(fmt::format("Could not write \"{}\": {}\n\nPlease choose where to write the data.",
                            PathToText(m_path), error.what()));
}

// After a cancel the old path is tried again, and the dialog comes back if that still fails.
void DataFile::AskForOtherPath() {
    const std::optional<fs::path> chosen =
        AskSaveFileName({.proposal = m_path, .defaultExtension = m_extension});
    std::error_code ignored;
    if (chosen && *chosen != m_path && !fs::equivalent(*chosen, m_path, ignored)) {
        m_path = *chosen;
        m_wholeSize = 0;
    }
}

}  // namespace murvel
