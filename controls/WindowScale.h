#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

// What every widget of the main window shares for its look: the window ratios by which it
// scales its 1169 x 750 design, the shared font it copies, and the style sheet reader.
// The shell sets them; widgets read them when they lay out and listen to ratioChanged().
class WindowScale : public QObject
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1169;
    static constexpr int DesignHeight = 750;

    // Process-wide; 1.0 until the main window first reports its size. Only setRatios()
    // changes them, so that every change is announced.
    static double hRatio() { return s_hRatio; }       // main window width / DesignWidth
    static double vRatio() { return s_vRatio; }       // main window height / DesignHeight
    static double fontRatio() { return s_fontRatio; } // the smaller of the two, for font pixel sizes

    // The one object that signals ratio changes; made on first use.
    static WindowScale* instance();

    // Stores the ratios; emits ratioChanged() when any of them differs from the stored
    // one (exact comparison).
    static void setRatios(double h, double v, double font);

    // The font every widget copies before scaling its pixel size by fontRatio; a
    // default font until one is set (widgets built alone in tests).
    static QFont appFont();
    static void setAppFont(const QFont& font);
    static void clearAppFont();

    // The style sheet texts of `files` joined in order, each read as UTF-8 up to its
    // first zero byte; a file that cannot be opened is skipped.
    static QString readStyleSheets(const QStringList& files);

signals:
    void ratioChanged();

private:
    using QObject::QObject;

    static double s_hRatio;
    static double s_vRatio;
    static double s_fontRatio;
};
