/*
 * Keeps a media player in line with the tables and with the showing of its box. The player and the
 * showing may come in either order: SetPlayer goes through Open, OnShown goes straight to
 * StartOrResume, and a clip starts only when both are there. One timer holds the start that is
 * still pending.
 */
#include "clientview/media/multimedia_ctrl.h"

#include <algorithm>
#include <utility>

#include "calc/language/text_functions.h"
#include "client/screen/screen_context.h"
#include "foundation/app/app.h"
#include "foundation/io/paths.h"
#include "foundation/text/numbers.h"
#include "model/boxes/plain_boxes.h"

namespace murvel {

QIVMultimediaCtrl::QIVMultimediaCtrl(const QIVMultimediaWindow& box, ScreenContext& screen)
    : MultimediaBox(box, screen), m_startTimer(screen.App()) {}

void QIVMultimediaCtrl::SetPlayer(MediaPlayer* player) {
    m_player = player;
    Open();
}

bool QIVMultimediaCtrl::AllowsUserControl() const {
    return m_box.allowUserControl;
}

void QIVMultimediaCtrl::Refresh() {
    const auto tables = m_screen.Tables();
    const std::string fileName = CurrentFileName(m_box, m_screen);
    const int volume = std::clamp(ToInteger<int>(EvaluateExpressionText(m_box.volume, *tables, kFullVolume)),
                                  0, kFullVolume);
    // In this order a delay that is no number counts as 0.
    const double delay = std::max(0.0, EvaluateExpressionText(m_box.startAfter, *tables, 0));

    if (std::exchange(m_startDelaySeconds, delay) != delay) {
        m_startTimer.Stop();
    }
    if (std::exchange(m_volume, volume) != volume && m_player) {
        m_player->SetVolume(m_volume);
    }
    // Comes last because Open uses the volume and the delay stored above.
    if (std::exchange(m_fileName, fileName) != fileName) {
        Open();
    }
}

void QIVMultimediaCtrl::OnShown() {
    m_shown = true;
    StartOrResume();
}

void QIVMultimediaCtrl::OnHidden() {
    m_shown = false;
    // A start still pending is dropped without marking the clip as played, so the next showing
    // waits the full delay again.
    m_startTimer.Stop();
    if (!m_player) {
        return;
    }
    if (m_box.rewind) {
        m_player->Stop();
    } else if (m_player->GetState() == MediaPlayer::State::Playing) {
        m_player->Pause();
    }
}

void QIVMultimediaCtrl::Open() {
    m_startTimer.Stop();
    // Lets a new file or a new player start even if the clip before it has already played.
    m_playedOnce = false;
    if (!m_player) {
        return;
    }
    m_player->Open(PathFromText(m_fileName));
    m_player->SetVolume(m_volume);
    if (m_shown) {
        StartOrResume();
    }
}

void QIVMultimediaCtrl::StartOrResume() {
    m_startTimer.Stop();
    if (!m_player) {
        return;
    }
    // A paused clip goes on at once, without the delay. One that has stopped after playing starts
    // again only if the box rewinds, and one that is playing is left alone.
    const MediaPlayer::State state = m_player->GetState();
    if (state == MediaPlayer::State::Paused) {
        m_player->Play();
    } else if (state == MediaPlayer::State::Stopped && (!m_playedOnce || m_box.rewind)) {
        m_startTimer.Start(ToInteger<int>(m_startDelaySeconds * kMillisecondsPerSecond), [this] {
            m_playedOnce = true;
            // This is still the player checked above, because SetPlayer stops the timer through
            // Open.
            m_player->Play();
        });
    }
}

}  // namespace murvel
