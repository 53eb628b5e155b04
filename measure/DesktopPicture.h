#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// A picture of the monitors as they show when it is asked for, read on a thread of its
// own where the platform allows, so that the program goes on answering keys and signals
// however large the screen; under XWayland, asked of the desktop's screenshot portal.
class DesktopPicture : public QObject
{
    Q_OBJECT
public:
    // Starts reading `desktop` (global, in Qt's pixels); `taken` runs from the event loop
    // with the picture: one pixel per device pixel with the desktop's scale as its ratio,
    // black outside the monitors, null where the screen could not be read.
    DesktopPicture(const QRect &desktop, std::function<void(QImage)> taken);
    // A read still running stops after the rows it is reading, a portal's answer still to
    // come is not waited for, and nothing is taken.
    ~DesktopPicture() override;

private:
    // Blackens what lies outside the monitors, and hands the picture over.
    void finish(QImage picture);

    QRect desktop_;
    std::function<void(QImage)> taken_;
    std::atomic<bool> cancelled_{false};
    std::thread reader_;
    std::unique_ptr<QObject> portal_;
};
