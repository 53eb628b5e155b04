#pragma once

#include "measure/MeasureTool.h"

#include <memory>
#include <vector>

// The tools measure mode offers. A press goes to the first of them that takes it, and the
// others forget what they measured: one tool shows its marks at a time.
class ToolSet
{
public:
    ToolSet(ToolSurface &surface, Unit unit);

    void press(QPointF at, int clicks);
    // Every tool's lines and labels.
    ToolMarks marks() const;
    // What the tool that measured gives Ctrl+C to copy.
    std::optional<QString> text() const;

private:
    std::vector<std::unique_ptr<MeasureTool>> tools_;
};
