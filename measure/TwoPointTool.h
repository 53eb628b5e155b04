#pragma once

#include "measure/MeasureTool.h"

// Two points: a click sets A, a second fixes B, a third starts again. A line runs from A
// to B, or to the pointer until B is fixed, with a label beside its end that tells Δx, Δy
// and the distance in device pixels.
class TwoPointTool : public MeasureTool
{
public:
    TwoPointTool(const ToolSurface &surface, Unit unit) : surface_(surface), unit_(unit) {}

    bool takes(int clicks) const override { return clicks == 1; }
    void press(QPointF at) override;
    void clear() override;
    ToolMarks marks() const override;
    std::optional<QString> text() const override;

private:
    // The line measured ends at B once it is fixed, at the pointer until then.
    QPointF end() const { return b_.value_or(surface_.Pointer()); }

    const ToolSurface &surface_;
    Unit unit_;
    // Each at a device pixel.
    std::optional<QPointF> a_;
    std::optional<QPointF> b_;
};
