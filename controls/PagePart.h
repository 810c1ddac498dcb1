#pragma once

class QWidget;

// A page, panel or box that follows the device, the window and the language. It is told
// from one place (PageHub), once per event: syncDisplay() after a load or a device
// change, resizeContents() after a window ratio change, retranslate() after a language
// change. A part registers itself while it lives; a part inside another is told too, so
// nobody forwards these calls by hand.
class PagePart
{
public:
    // `self` is the part's own widget (the object that derives from this).
    explicit PagePart(QWidget* self);
    virtual ~PagePart();
    PagePart(const PagePart&) = delete;
    PagePart& operator=(const PagePart&) = delete;

    // Reads the facade and shows it; never writes to the device.
    virtual void syncDisplay() {}
    // After a device change: new counts and capabilities, then the values. By default
    // the values alone.
    virtual void deviceChanged() { syncDisplay(); }
    // Lays out for the window ratios.
    virtual void resizeContents() {}
    // Texts for the installed language; the widgets of a Designer form retranslate on
    // their own.
    virtual void retranslate() {}

    QWidget* partWidget() const { return m_self; }

private:
    QWidget* m_self;
};
