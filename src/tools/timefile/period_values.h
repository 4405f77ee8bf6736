// Finds what the "globals" and "subjects" tables held for one subject in each period of a treatment. It goes
// through the tables file once, so the periods must be asked for in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/io/text_stream.h"

namespace murvel {

class CExpandTimefileDatafile {
public:
    using NamedValues = std::vector<std::pair<std::string, std::string>>;

    CExpandTimefileDatafile(LineReader& file, std::string treatment, std::string subject);

    bool IsEmpty() const { return m_isEmpty; }
    const std::string& GetSessionName() const { return m_sessionName; }

    // Period n is the treatment's n-th "globals" block, as in the time file; the tables themselves number the
    // practice periods up to 0. Gives all variables but Period and Subject, or null when they are not there.
    const NamedValues* GetRowValues(int period);

private:
    bool LoadRowValues(int period);
    bool NextLine();
    bool IsLineOf(std::string_view table, std::string_view period) const;
    bool FindSubjectsLine(std::string_view period, std::string_view subject);
    std::vector<std::string> CopyFields() const { return {m_fields.begin(), m_fields.end()}; }
    bool AddValues(const std::vector<std::string>& header, std::size_t firstColumn);

    LineReader& m_file;
    std::string m_treatment;
    std::string m_subject;
    std::vector<std::string_view> m_fields;
    int m_globalsBlocks = 0;
    bool m_isEmpty = true;
    std::string m_sessionName;

    int m_loadedPeriod = 0;
    NamedValues m_values;
};

}  // namespace murvel
