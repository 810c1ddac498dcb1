#pragma once

#include <QPushButton>

// One scene position of the scene slot box. Over its ordinary look it frames its outer
// edge with one pixel: red while it is the device's default scene, else green while its
// scene is the loaded one.
class ScenePosButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ScenePosButton(QWidget* parent = nullptr);

    // Each repaints only when the mark changes.
    void setDefaultMark(bool marked);
    void setLoadedMark(bool marked);
    bool defaultMark() const { return m_default; }
    bool loadedMark() const { return m_loaded; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_default = false;
    bool m_loaded = false;
};
