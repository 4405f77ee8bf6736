// The one clipboard that all editor windows share. It has nothing to do with the system's.
#pragma once

#include <memory>
#include <utility>

namespace murvel {

// Each editor derives its own kinds of clip, and ignores those of the others.
class QIVClip {
public:
    virtual ~QIVClip() = default;
};

class Clipboard {
public:
    void Set(std::unique_ptr<QIVClip> clip) { m_clip = std::move(clip); }

    // Null when it is empty or holds another kind. The clip lasts until the next Set.
    template <class Clip>
    const Clip* Get() const {
        return dynamic_cast<const Clip*>(m_clip.get());
    }

private:
    std::unique_ptr<QIVClip> m_clip;
};

}  // namespace murvel
