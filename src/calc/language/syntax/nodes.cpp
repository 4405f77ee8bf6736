/*
 * Gives tree nodes their shared behaviour: the height limit, texts and values obtained through
 * Evaluate, and the messages of failed checks.
 */
#include "calc/language/syntax/nodes.h"

#include <algorithm>

#include <fmt/format.h>

#include "calc/language/parse.h"
#include "foundation/app/dialogs.h"

namespace murvel::syntax {

void Node::RaiseTo(int height) {
    if (height > kMaxHeight) {
        throw TreeTooDeep();
    }
    // The tallest child counts: children of heights 3 and 8 under a weight of 10 give 18.
    m_height = std::max(m_height, height);
}

std::string Expression::Text(Run& run) const {
    CValueString text;
    // Without a result the text stays empty.
    Evaluate(run, text);
    return text.GetString();
}

CValue Expression::Value(Run& run) const {
    CValue value(Type(run));
    if (value.GetType() != ValueType::None) {
        Evaluate(run, value);
    }
    return value;
}

bool FailCheck(std::string_view message, std::string_view subject) {
    ShowMessage(fmt::format(fmt::runtime(message), subject));
    return false;
}

bool FailCheckAt(int line, std::string_view message, std::string_view subject) {
    SetLastErrorLine(line);
    return FailCheck(message, subject);
}

}  // namespace murvel::syntax
