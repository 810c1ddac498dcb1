#pragma once

#include <QFrame>

#include <memory>

class EQConfigPanel;
class FrequencyScanPanel;
class SpeakerTestPanel;
namespace Ui {
class RATInfoPage_Style20;
}

// The measurement page: the speaker test above a row of EQ band strips of its own and
// the sweep panel. The program builds it nowhere; its panels are parts that the page hub
// lays out and refreshes, each for itself, so the page itself has nothing to refresh.
class RATInfoPage : public QFrame
{
    Q_OBJECT

public:
    explicit RATInfoPage(QWidget* parent = nullptr);
    ~RATInfoPage() override;

    SpeakerTestPanel* speakerTestPanel() const;
    EQConfigPanel* eqPanel() const;
    FrequencyScanPanel* scanPanel() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::unique_ptr<Ui::RATInfoPage_Style20> ui;
};
