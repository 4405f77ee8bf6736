#include "clientview/ui/media/clip_widget.h"

#include <system_error>

#include <QAudioDevice>
#include <QBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVideoFrame>

#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kPlayBarHeight = 24;
constexpr int kMostRestarts = 3;

// The first conversion sets up the graphics driver, which can hold up the GUI thread for longer than a
// playing video waits for it.
void PrepareFrameConversion() {
    QVideoFrame(QVideoFrameFormat({2, 2}, QVideoFrameFormat::Format_BGRX8888)).toImage();
}

}  // namespace

ClipWidget::ClipWidget(QIVMultimediaCtrl& control, QWidget* parent) : QWidget(parent), m_control(control) {
    // A computer without sound still shows the video.
    if (!m_audio.device().isNull()) {
        m_player.setAudioOutput(&m_audio);
    }
    m_player.setVideoSink(&m_video);
    connect(&m_video, &QVideoSink::videoFrameChanged, this, &ClipWidget::ShowFrame);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &ClipWidget::OnError, Qt::QueuedConnection);
    PrepareFrameConversion();
    if (m_control.AllowsUserControl()) {
        AddPlayBar();
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_control.SetPlayer(this);
}

ClipWidget::~ClipWidget() {
    m_control.SetPlayer(nullptr);
    // The player still reports while it is being destroyed.
    m_video.disconnect(this);
    m_player.disconnect(this);
}

void ClipWidget::Open(const std::filesystem::path& file) {
    m_player.setSource({});
    m_frame = {};
    m_failed = false;
    m_restarts = 0;
    m_reached = 0;
    update();
    // Reading a pipe or a device could take for ever.
    if (std::error_code error; std::filesystem::is_regular_file(file, error)) {
        m_player.setSource(QUrl::fromLocalFile(PathToQString(std::filesystem::absolute(file, error))));
    } else {
        ShowFailure();
    }
}

void ClipWidget::SetVolume(int percent) {
    m_audio.setVolume(static_cast<float>(percent) / QIVMultimediaCtrl::kFullVolume);
}

void ClipWidget::Play() {
    if (!m_failed) {
        m_player.play();
    }
}

MediaPlayer::State ClipWidget::GetState() const {
    switch (m_player.playbackState()) {
    case QMediaPlayer::PlayingState: return State::Playing;
    case QMediaPlayer::PausedState: return State::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return State::Stopped;
}

void ClipWidget::paintEvent(QPaintEvent* /*event*/) {
    const Size area{width(), height() - (m_control.AllowsUserControl() ? kPlayBarHeight : 0)};
    QPainter painter(this);
    if (m_failed) {
        painter.drawText(QRect(0, 0, area.width, area.height), Qt::AlignCenter | Qt::TextWordWrap,
                         "The sound or video cannot be played.");
    } else if (!m_frame.isNull()) {
        const MediaPlacement placement = FitClip({m_frame.width(), m_frame.height()}, area, m_control.Fit());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ToQRect(placement.target), m_frame, ToQRect(placement.source));
    }
}

void ClipWidget::AddPlayBar() {
    auto* button = new QToolButton;
    button->setFixedSize(kPlayBarHeight, kPlayBarHeight);
    button->setFocusPolicy(Qt::NoFocus);
    const auto showState = [this, button] {
        const bool playing = GetState() == State::Playing;
        button->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    };
    showState();
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, showState);
    connect(button, &QToolButton::clicked, this, [this] { GetState() == State::Playing ? Pause() : Play(); });

    auto* position = new QSlider(Qt::Horizontal);
    position->setFocusPolicy(Qt::NoFocus);
    connect(&m_player, &QMediaPlayer::durationChanged, position, &QSlider::setMaximum);
    connect(&m_player, &QMediaPlayer::positionChanged, position, &QSlider::setValue);
    connect(position, &QSlider::actionTriggered, this,
            [this, position] { m_player.setPosition(position->sliderPosition()); });

    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins({});
    bar->setAlignment(Qt::AlignBottom);
    bar->addWidget(button);
    bar->addWidget(position);
}

// The end of a clip comes as an empty frame; its last picture stays.
void ClipWidget::ShowFrame(const QVideoFrame& frame) {
    if (frame.isValid()) {
        m_frame = frame.toImage();
        m_reached = m_player.position();
        update();
    }
}

// A video also fails when the GUI thread has been busy for a third of a second. It then goes on from where it
// was.
void ClipWidget::OnError() {
    if (m_player.error() == QMediaPlayer::NoError) {
        return;
    }
    if (m_frame.isNull() || ++m_restarts > kMostRestarts) {
        ShowFailure();
        return;
    }
    const QUrl source = m_player.source();
    m_player.setSource({});
    m_player.setSource(source);
    m_player.setPosition(m_reached);
    isVisible() ? Play() : Pause();
}

void ClipWidget::ShowFailure() {
    m_failed = true;
    update();
}

}  // namespace murvel
