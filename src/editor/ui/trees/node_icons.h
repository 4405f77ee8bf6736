// The icon of each kind of tree node.
#pragma once

#include <map>
#include <string_view>

#include <QIcon>

namespace murvel {

class TreeNode;

// Loads each icon when it is first asked for.
class NodeIcons {
public:
    NodeIcons();

    const QIcon& Of(const TreeNode& node);

private:
    std::map<std::string_view, QIcon> m_icons;
};

}  // namespace murvel
