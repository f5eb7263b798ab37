// Draws the window's pictures: makepictures <folder> writes banner.bmp, chartback.bmp and
// mainicon.bmp there. Remake the committed ones with: cmake --build <build> --target update-pictures
// The output depends only on this code, so a rerun gives the same files.

#include "argbbitmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <iterator>

namespace {

// The panel's banner: black text and edits lie on all of it, so it stays light and quiet.
QImage banner()
{
    QImage image(914, 110, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, image.height());
    base.setColorAt(0.0, QColor(0xF1, 0xF4, 0xF8));
    base.setColorAt(0.55, QColor(0xE2, 0xE8, 0xEF));
    base.setColorAt(1.0, QColor(0xD2, 0xDB, 0xE5));
    p.fillRect(image.rect(), base);

    // A broad diagonal sheen, like light on brushed steel.
    QLinearGradient sheen(0, 0, image.width(), image.height() * 3);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.8, QColor(255, 255, 255, 45));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), sheen);

    // A few faint sweeping lines, a quiet hint of motion.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath sweep(QPointF(0, 70 + 12 * i));
        sweep.cubicTo(260, 10 + 14 * i, 560, 125 - 10 * i, image.width(), 30 + 16 * i);
        p.setPen(QPen(QColor(255, 255, 255, 110), 7 - 2 * i));
        p.drawPath(sweep);
        p.setPen(QPen(QColor(0x6A, 0x80, 0x9A, 26), 1));
        p.drawPath(sweep.translated(0, 5 - i));
    }

    // Fine brushed stripes.
    for (int y = 0; y < image.height(); y += 2)
        p.fillRect(0, y, image.width(), 1, QColor(255, 255, 255, 28));
    for (int y = 1; y < image.height(); y += 4)
        p.fillRect(0, y, image.width(), 1, QColor(90, 110, 135, 10));

    // A bright top edge and a soft shadow line at the bottom.
    p.fillRect(0, 0, image.width(), 1, QColor(255, 255, 255));
    p.fillRect(0, image.height() - 1, image.width(), 1, QColor(0xA8, 0xB6, 0xC6));
    return image;
}

// Stretched behind each preview chart, under coloured curves and dark axis labels.
QImage chartBackdrop()
{
    QImage image(914, 171, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, image.height());
    base.setColorAt(0.0, QColor(0xF5, 0xFE, 0xFF));
    base.setColorAt(1.0, QColor(0xD4, 0xF2, 0xF6));
    p.fillRect(image.rect(), base);

    // Faint diagonal hatching, which survives stretching better than a dot grid.
    p.setPen(QPen(QColor(0x4F, 0xB4, 0xC4, 20), 1));
    for (int x = -image.height(); x < image.width(); x += 14)
        p.drawLine(x, image.height(), x + image.height(), 0);

    // A gentle glow in the upper middle.
    QRadialGradient glow(image.width() / 2.0, image.height() * 0.3, image.width() * 0.45);
    glow.setColorAt(0.0, QColor(255, 255, 255, 90));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// A small speed profile on a rounded blue badge.
QImage mainIcon()
{
    QImage image(88, 61, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF badge(1.5, 1.5, 85, 58);
    QLinearGradient fill(0, badge.top(), 0, badge.bottom());
    fill.setColorAt(0.0, QColor(0x3C, 0x86, 0xD0));
    fill.setColorAt(1.0, QColor(0x18, 0x44, 0x82));
    p.setPen(QPen(QColor(0x10, 0x30, 0x60), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(badge, 11, 11);

    // Glossy upper half.
    QPainterPath gloss;
    gloss.addRoundedRect(badge.adjusted(2, 2, -2, -badge.height() / 2), 9, 9);
    QLinearGradient shine(0, badge.top(), 0, badge.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 80));
    shine.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.fillPath(gloss, shine);

    // Axes.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 9), QPointF(12, 50));
    p.drawLine(QPointF(12, 50), QPointF(77, 50));

    // The profile: a step curve with a light area under it.
    const int levels[] = {10, 22, 22, 34, 18, 28, 8};
    QPainterPath curve(QPointF(14, 48 - levels[0]));
    const double stepWidth = 61.0 / std::size(levels);
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const double y = 48 - levels[i];
        curve.lineTo(14 + stepWidth * i, y);
        curve.lineTo(14 + stepWidth * (i + 1), y);
    }
    QPainterPath area = curve;
    area.lineTo(75, 49);
    area.lineTo(14, 49);
    area.closeSubpath();
    p.fillPath(area, QColor(255, 255, 255, 45));
    p.setPen(QPen(QColor(0xFF, 0xB3, 0x3B), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return image;
}

// A picture without alpha as Qt writes it, 24 bits per pixel.
bool save(const QImage &image, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (image.save(path))
        return true;
    std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(path));
    return false;
}

// A picture with alpha, 32 bits per pixel.
bool saveWithAlpha(const QImage &image, const QDir &folder, const char *name)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly) && file.write(argbBitmap(image)) != -1 && file.flush())
        return true;
    std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: makepictures <folder>\n");
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const bool ok = save(banner(), folder, "banner.bmp") && save(chartBackdrop(), folder, "chartback.bmp")
        && saveWithAlpha(mainIcon(), folder, "mainicon.bmp");
    return ok ? 0 : 1;
}
