// Plays the sound or video of a multimedia box, with a play bar if the subject may control it. It paints the
// frames itself, because a native video window would cover its neighbours.
#pragma once

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QVideoSink>
#include <QWidget>

#include "clientview/media/multimedia_ctrl.h"

namespace murvel {

class ClipWidget final : public QWidget, private MediaPlayer {
public:
    // The control must outlive the widget.
    ClipWidget(QIVMultimediaCtrl& control, QWidget* parent);
    ~ClipWidget() override;

private:
    void Open(const std::filesystem::path& file) override;
    void SetVolume(int percent) override;
    void Play() override;
    void Pause() override { m_player.pause(); }
    void Stop() override { m_player.stop(); }
    State GetState() const override;

    void paintEvent(QPaintEvent* event) override;

    void AddPlayBar();
    void ShowFrame(const QVideoFrame& frame);
    void OnError();
    void ShowFailure();

    QIVMultimediaCtrl& m_control;
    QAudioOutput m_audio;
    QVideoSink m_video;
    QMediaPlayer m_player;
    QImage m_frame;
    // The position of that frame, in milliseconds.
    qint64 m_reached = 0;
    int m_restarts = 0;
    bool m_failed = false;
};

}  // namespace murvel
