#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

// Drawing helpers the icon sets share.
inline const QColor iconWhite(255, 255, 255);

QPen iconStroke(double width, const QColor& color = iconWhite);
// A filled arrow head at the end of `path`, pointing along its last direction.
void iconArrowHead(QPainter& p, const QPainterPath& path, double length, double halfWidth,
                   const QColor& color = iconWhite);
// A transparent square picture of `side` pixels.
QImage iconCanvas(int side);
