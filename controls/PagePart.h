#pragma once

class QWidget;

// A page, panel or box that follows the device and the window. It is told from one place
// (PageHub), once per event: syncDisplay() after a load, deviceChanged() after a device
// change, resizeContents() after a window ratio change. A part registers itself while it
// lives; a part inside another is told too, so nobody forwards these calls by hand.
// Texts follow the language through Qt's own LanguageChange event, which reaches every
// widget once (changeEvent()).
class PagePart
{
public:
    enum class Refresh {
        OnLoad,     // syncDisplay() after every completed load
        OwnSignals, // the part follows facade signals that every load emits as well
                    // (eqParamChanged(), sourceChanged()), so a load refreshes it once
    };

    // `self` is the part's own widget (the object that derives from this).
    explicit PagePart(QWidget* self, Refresh refresh = Refresh::OnLoad);
    virtual ~PagePart();
    PagePart(const PagePart&) = delete;
    PagePart& operator=(const PagePart&) = delete;

    // Reads the facade and shows it; never writes to the device.
    virtual void syncDisplay() {}
    // After a device change (new counts and capabilities; the values stay until the
    // load that follows).
    virtual void deviceChanged() {}
    // Lays out for the window ratios.
    virtual void resizeContents() {}

    QWidget* partWidget() const { return m_self; }
    Refresh refresh() const { return m_refresh; }

private:
    QWidget* m_self;
    Refresh m_refresh;
};
