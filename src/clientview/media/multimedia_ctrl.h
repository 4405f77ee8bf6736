// A multimedia box that plays a sound or a video: once per showing, after its start delay. Hiding the box
// pauses the clip, or rewinds it if the box says so.
#pragma once

#include <filesystem>

#include "clientview/media/multimedia_box.h"
#include "foundation/app/timer.h"

namespace murvel {

class MediaPlayer {
public:
    enum class State { Stopped, Playing, Paused };

    virtual ~MediaPlayer() = default;

    // Leaves the player stopped.
    virtual void Open(const std::filesystem::path& file) = 0;
    virtual void SetVolume(int percent) = 0;
    // From the start, or from where it was paused.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Goes back to the start.
    virtual void Stop() = 0;
    virtual State GetState() const = 0;
};

class QIVMultimediaCtrl final : public MultimediaBox {
public:
    static constexpr int kFullVolume = 100;

    QIVMultimediaCtrl(const QIVMultimediaWindow& box, ScreenContext& screen);

    // Without a player nothing plays. Take it away again before it goes.
    void SetPlayer(MediaPlayer* player);
    bool AllowsUserControl() const;

    void Refresh() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void Open();
    void StartOrResume();

    MediaPlayer* m_player = nullptr;
    int m_volume = kFullVolume;
    double m_startDelaySeconds = 0;
    Timer m_startTimer;
    bool m_shown = false;
    bool m_playedOnce = false;
};

}  // namespace murvel
