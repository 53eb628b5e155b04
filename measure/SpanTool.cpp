#include "measure/SpanTool.h"

#include "measure/Measurement.h"
#include "measure/ScreenSource.h"

namespace {

// The span around `at` in `pixels`, read from `area`: its lengths count device pixels.
Span spanIn(const QImage &pixels, const QRect &area, QPointF at)
{
    const qreal scale = pixels.devicePixelRatio();
    const QRect box = uniformSpan(pixels, pixelAt(pixels, area, at));
    Span span{at.toPoint(), {}, box.size()};
    if (!box.isEmpty())
        span.box = QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale)
                       .toRect()
                       .translated(area.topLeft());
    return span;
}

} // namespace

void SpanTool::press(QPointF at)
{
    span_.reset();
    // A span ends at its monitor's edges: past them lies another screen.
    const QRect area = surface_.monitorAt(at.toPoint());
    surface_.readScreen(area, [this, area, at](const QImage &pixels) { span_ = spanIn(pixels, area, at); });
}

ToolMarks SpanTool::marks() const
{
    if (!span_)
        return {};
    ToolMarks marks{{}, spanLabels(*span_, unit_, surface_.room())};
    for (const QLine &line : spanLines(*span_))
        marks.lines.append(line);
    return marks;
}

std::optional<QString> SpanTool::text() const
{
    if (!span_ || span_->box.isEmpty())
        return std::nullopt;
    return measurementText({}, {span_->length.width(), span_->length.height()}, unit_);
}
