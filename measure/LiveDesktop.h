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

    QImage Pixels(const QRect &area) const override;
    bool Opaque() const override { return false; }
    // The desktop shows through.
    void PaintBackground(QPainter &) const override {}

    QRect Clearing(const QRect &read) const override;
    void KeepClear(const QRect &clearing) override;
    void RereadWhenCaughtUp(std::function<void()> reread) override;
    void ReadWithoutMarks(std::function<void()> read) override;
    bool Aside() const override { return aside_; }
    void Closing() override;

private:
    // The marks and the ruler leave the screen, or come back.
    void StepAside(bool aside);

    QRect desktop_;
    // The ruler lying on the desktop beneath, and its opacity as it was.
    QPointer<QWidget> live_;
    qreal liveOpacity_ = 1;
    bool aside_ = false;
};
