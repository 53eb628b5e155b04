#pragma once

#include "measure/ScreenSource.h"

#include <QPointer>

// The live desktop, which a compositor blends measure mode's window over. The window and
// the ruler lying on the desktop are themselves in what is read of the screen: they keep
// clear of what the lens reads, and step aside while a span is read.
class LiveDesktop : public ScreenSource
{
    Q_OBJECT
public:
    LiveDesktop(const QRect &desktop, QWidget *live);

    QImage pixels(const QRect &area) const override;
    bool opaque() const override { return false; }
    // The desktop shows through.
    void paintBackground(QPainter &) const override {}

    QRect clearing(const QRect &read) const override;
    void keepClear(const QRect &clearing) override;
    void rereadWhenCaughtUp(std::function<void()> reread) override;
    void readWithoutMarks(std::function<void()> read) override;
    bool aside() const override { return aside_; }
    void closing() override;

private:
    // The marks and the ruler leave the screen, or come back.
    void stepAside(bool aside);

    QRect desktop_;
    // The ruler lying on the desktop beneath, and its opacity as it was.
    QPointer<QWidget> live_;
    qreal liveOpacity_ = 1;
    bool aside_ = false;
};
