#pragma once

#include <QComboBox>

// The EQ band type box: no frame, no arrow, a flat grey face with black text, or purple
// with white text while its band is highlighted. Boxes register under their band index
// (0..31) so that a highlight reaches the right box from anywhere.
class BgCComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 32;

    // An index outside 0..SlotCount-1 leaves the box unregistered (never highlighted).
    BgCComboBox(int index, QWidget* parent = nullptr);
    ~BgCComboBox() override;

    int index() const { return m_index; }

    // Repaints the box registered under `index` at once; an index outside the table or
    // without a box changes nothing but the flag (when in range).
    static void setHighlight(int index, bool on);
    static bool isHighlighted(int index);
    static BgCComboBox* box(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
};
