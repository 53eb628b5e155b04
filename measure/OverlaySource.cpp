// What measure mode's window shows beneath its marks: it shows once its source is ready,
// and takes another when a compositor goes or comes.
#include "measure/MeasureOverlay.h"

#include "measure/LiveDesktop.h"
#include "platform/Cursors.h"

#include <utility>

namespace {

// How long the windows beneath take to repaint once measure mode's window left them.
constexpr int kDesktopRepaintMs = 150;

} // namespace

void MeasureOverlay::prepareStillPicture()
{
    stillPictureTimer_.setSingleShot(true);
    stillPictureTimer_.setInterval(kDesktopRepaintMs);
    connect(&stillPictureTimer_, &QTimer::timeout, this, [this] {
        showSource(openScreenSource(geometry(), parentWidget(), false));
        open();
    });
}

void MeasureOverlay::showSource(std::unique_ptr<ScreenSource> source)
{
    source_ = std::move(source);
    setAttribute(Qt::WA_OpaquePaintEvent, source_->opaque());
    connect(source_.get(), &ScreenSource::changed, this, qOverload<const QRegion &>(&QWidget::update));
    update();
    emit sourceChanged();
}

// Without a compositor the see-through window shows black where the desktop showed, so
// it leaves the screen while the picture is taken. A compositor that comes back shows the
// desktop through the window again, where the window was made to let it.
void MeasureOverlay::followCompositor(bool runs)
{
    if (runs == seeThrough_ || (runs && !testAttribute(Qt::WA_TranslucentBackground)))
        return;
    seeThrough_ = runs;
    stillPictureTimer_.stop();
    source_->closing();
    if (runs) {
        // It may have left the screen for a picture that is no longer wanted.
        showSource(openScreenSource(geometry(), parentWidget(), true));
        open();
        return;
    }
    hide();
    stillPictureTimer_.start();
}

void MeasureOverlay::open()
{
    if (source_->ready())
        showOverScreen();
    else
        connect(source_.get(), &ScreenSource::becameReady, this, &MeasureOverlay::showOverScreen);
}

// The lens reads the screen again: it read nothing while the picture was being taken.
void MeasureOverlay::showOverScreen()
{
    // A still picture that could not be taken would hide a desktop that can show through.
    // Its source goes once the signal that led here is done.
    if (seeThrough_ && source_->blank()) {
        source_.release()->deleteLater();
        showSource(std::make_unique<LiveDesktop>(geometry(), parentWidget()));
    }
    if (magnifier_)
        readLens();
    show();
    activateWindow();
    showProgramCursor(QCursor(Qt::CrossCursor));
}
