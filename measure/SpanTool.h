#pragma once

#include "measure/MeasureTool.h"

// A double click measures the span of uniform colour around where it fell, across and
// down, in the screen's pixels as shown: lines through it with their lengths beside them.
class SpanTool : public MeasureTool
{
public:
    SpanTool(ToolSurface &surface, Unit unit) : surface_(surface), unit_(unit) {}

    bool takes(int clicks) const override { return clicks == 2; }
    void press(QPointF at) override;
    void clear() override { span_.reset(); }
    ToolMarks marks() const override;
    std::optional<QString> text() const override;

private:
    ToolSurface &surface_;
    Unit unit_;
    // None since the last press, and while the screen is read.
    std::optional<Span> span_;
};
