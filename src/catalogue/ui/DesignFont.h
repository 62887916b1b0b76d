#pragma once

#include <QFont>
#include <QString>

// The designed fonts, else their closest metric relatives: the layout's pixel
// sizes were made for these widths.
inline QFont designFont(const QString& family) {
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

inline QFont designFont(const QString& family, int pixelSize, bool bold = false) {
    QFont font = designFont(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
