#pragma once

#include <QList>
#include <QWidget>

class Speaker;

// One position on the car map: a loudspeaker symbol and, in a row beside it, the buttons
// of the channels whose speaker type puts them here. It shows only while it holds buttons.
class SpeakerGroup : public QWidget
{
    Q_OBJECT

public:
    // Where the row of buttons runs from the symbol.
    enum Direction { Left = 0, Right = 1, Down = 2 };

    SpeakerGroup(int index, QWidget* parent);

    int index() const { return m_index; }
    int direction() const { return m_direction; }
    const QList<Speaker*>& speakers() const { return m_speakers; }

    // Neither moves the buttons: layoutSpeakers() does.
    void addSpeaker(Speaker* speaker);
    void removeSpeaker(Speaker* speaker);
    // Lines the buttons up beside the symbol, the first next to it.
    void layoutSpeakers();
    // The symbol's rectangle in the map's coordinates; the buttons follow it.
    void setGroupGeometry(int x, int y, int width, int height);
    // A position never holds more buttons than the device has outputs: beyond that, the
    // first button of the row leaves the map (one per call), then the row is laid out.
    void trimToOutputs();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Speaker*> m_speakers;
    int m_direction;
    const int m_index;
};
