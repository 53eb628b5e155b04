#pragma once

#include "measure/MeasureTool.h"

// A double click measures the span of uniform colour around where it fell, across and
// down, in the screen's pixels as shown: lines through it with their lengths beside them.
class SpanTool : public MeasureTool
{
public:
    SpanTool(ToolSurface &surface, Unit unit) : surface_(surface), unit_(unit) {}

    bool Takes(int clicks) const override { return clicks == 2; }
    void Press(QPointF at) override;
    void Clear() override { span_.reset(); }
    ToolMarks Marks() const override;
    std::optional<QString> Text() const override;

private:
    ToolSurface &surface_;
    Unit unit_;
    // None since the last press, and while the screen is read.
    std::optional<Span> span_;
};
