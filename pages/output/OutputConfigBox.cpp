/*
 * Runs a channel button that carries two separate states, selected (checked) and linked, plus a
 * subwoofer switch. Mouse events over the link icon are dealt with here and never reach
 * QPushButton, while others take the normal button route to a click. The speaker type is read from
 * the channel into the switch and the hidden selector, and a click on the switch writes it back
 * through DataManager. Painting and hit testing share m_linkArea, which is worked out on each
 * resize.
 */
#include "pages/output/OutputConfigBox.h"

#include "controls/ComboBox.h"
#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "device/SpeakerTypes.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// In speaker-type code order; the translators see them under this box's name.
const char* const TypeNames[SpeakerTypeCount] = {
    QT_TRANSLATE_NOOP("OutputConfigBox", "NOTUSED"), QT_TRANSLATE_NOOP("OutputConfigBox", "FL FULL"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR FULL"), QT_TRANSLATE_NOOP("OutputConfigBox", "FL TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR TW"),   QT_TRANSLATE_NOOP("OutputConfigBox", "FL MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR MR"),   QT_TRANSLATE_NOOP("OutputConfigBox", "FL WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR WF"),   QT_TRANSLATE_NOOP("OutputConfigBox", "CENTER2"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "CENTER1"), QT_TRANSLATE_NOOP("OutputConfigBox", "RL TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR TW"),   QT_TRANSLATE_NOOP("OutputConfigBox", "RL MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR MR"),   QT_TRANSLATE_NOOP("OutputConfigBox", "RL WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR WF"),   QT_TRANSLATE_NOOP("OutputConfigBox", "SUB1"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "SUB2"),    QT_TRANSLATE_NOOP("OutputConfigBox", "RL FULL"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR FULL"),
};

} // namespace

QString OutputConfigBox::typeName(int code)
{
    // A code outside the table falls back to SpeakerNotUsed, so -1 or SpeakerTypeCount never
    // indexes past the names.
    if (code < 0 || code >= SpeakerTypeCount)
        code = SpeakerNotUsed;
    return tr(TypeNames[code]);
}

OutputConfigBox::OutputConfigBox(OutputChannel* channel)
    : QPushButton(nullptr)
    , PagePart(this)
    , m_channel(channel)
    , m_channelId(channel ? channel->id : 0)
{
    // The channel may be null: the id is then 0 and the type reads as not used. The id is a copy,
    // so painting and the switch do not need the handle to be alive.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCheckable(true);

    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    // The speaker-type box is never shown on this strip; it only carries the type's name.
    auto* typeBox = new ComboBox(this);
    typeBox->setChannel(channel);
    typeBox->setObjectName(QStringLiteral("SelSpeakerBox"));
    m_typeBox = typeBox;
    m_selBtn = new QPushButton(tr("SW CONTROL"), this);
    m_selBtn->setObjectName(QStringLiteral("SelSpeakerBtn"));
    m_selBtn->setCheckable(true);

    auto* layout = new QVBoxLayout(this);
    // The stretch takes the spare height and keeps the switch at the foot of the box. The caption
    // is in no layout, as paintEvent draws the channel's name itself.
    layout->addStretch();
    layout->addWidget(m_typeBox);
    layout->addWidget(m_selBtn);

    m_caption->hide();
    m_typeBox->hide();
    // This also fills the type selector and sets the switch, so the caption, selector and switch
    // must all exist by now.
    retranslateUi();

    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::speakerTypeChanged, this, &OutputConfigBox::doSpeakerTypeChanged);
    }
    connect(m_selBtn, &QPushButton::clicked, this, &OutputConfigBox::doSelBtnClicked);
    resizeContents();
}

// Signals only a real change. OutputConfigPanel blocks the box's signals while it copies the EQ
// channel set into the boxes, otherwise each call would regroup the channels.
void OutputConfigBox::setLinked(bool linked)
{
    if (linked == m_linked)
        return;
    // Stored before the signal, because the panel's slot asks every box for isLinked() at once.
    m_linked = linked;
    emit linkStateChanged();
    update(m_linkArea);
}

// Selection does not touch m_linked, so once another box is selected the icon shows m_linked
// again.
bool OutputConfigBox::isLinked() const { return m_linked || isChecked(); }

void OutputConfigBox::retranslateUi()
{
    m_caption->setText(tr("CH%1").arg(m_channelId + 1));
    m_selBtn->setText(tr("SW CONTROL"));
    doSpeakerTypeChanged();
}

void OutputConfigBox::resizeContents()
{
    m_typeBox->setFixedHeight(DesignScale::height(15));
    m_selBtn->setFixedHeight(DesignScale::height(15));

    m_caption->setFont(DesignScale::font(12));
    QFont typeFont = DesignScale::font(5);
    typeFont.setWeight(QFont::Bold);
    m_typeBox->setFont(typeFont);

    // Left margin and SW CONTROL font by output count; other counts keep what they had.
    const int outputs = DevManager::currentOutputCount();
    // A negative left margin marks a count with no entry. With 8 outputs the margins are 60 and 5
    // and the font is 7; with 12 they are 40 and 0 and the font is 5; with 7 nothing below is
    // applied.
    int left = -1;
    int right = 0;
    int fontSize = 7;
    if (outputs == 6) {
        left = 80;
        right = 5;
    } else if (outputs == 8) {
        left = 60;
        right = 5;
    } else if (outputs == 10) {
        left = 40;
    } else if (outputs >= 12) {
        left = 40;
        fontSize = 5;
    }
    if (left >= 0) {
        layout()->setContentsMargins(DesignScale::width(left), 0, DesignScale::width(right), DesignScale::height(6));
        QFont selFont = DesignScale::font(fontSize);
        selFont.setWeight(QFont::Bold);
        m_selBtn->setFont(selFont);
    }
    setMinimumWidth(DesignScale::width(78));
}

void OutputConfigBox::doSpeakerTypeChanged()
{
    // The selector holds just one item, the current type, so the old one goes first.
    m_typeBox->clear();
    const int type = m_channel ? m_channel->speakerType() : SpeakerNotUsed;
    m_typeBox->addItem(typeName(type));
    m_caption->setAlignment(Qt::AlignCenter);
    const bool blocked = m_selBtn->blockSignals(true);
    // Either subwoofer type shows the switch as on, though switching it on by hand writes
    // SpeakerSub1. Signals are held back because this only mirrors the channel, and the earlier
    // blocking state is put back afterwards.
    m_selBtn->setChecked(type == SpeakerSub1 || type == SpeakerSub2);
    m_selBtn->blockSignals(blocked);
}

void OutputConfigBox::doSelBtnClicked()
{
    // Select the channel first, so its crossover boxes show the channel that changes.
    click();
    // A checkable button toggles before it emits clicked, so isChecked() is the state the user
    // asked for.
    if (DataManager* facade = DataManager::instance())
        facade->setChnTypeOnly(m_channelId, m_selBtn->isChecked() ? SpeakerSub1 : SpeakerNotUsed);
}

// Before the first resize the area is an empty rectangle, which contains no point, so every press
// counts as a press on the button.
bool OutputConfigBox::inLinkArea(const QPointF& pos) const { return m_linkArea.contains(pos.toPoint()); }

void OutputConfigBox::mousePressEvent(QMouseEvent* event)
{
    if (inLinkArea(event->localPos())) {
        // The selected box always stays linked: its icon takes the press and does nothing,
        // so the button is never set down by a press whose release it will not see.
        if (!isChecked()) {
            m_linked = !m_linked;
            // The panel regroups the channels on this signal; the selection stays where it is.
            emit linkStateChanged();
            update(m_linkArea);
        }
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void OutputConfigBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (inLinkArea(event->localPos())) {
        // A press that started elsewhere may have set the button down; a release over the
        // icon selects nothing, and must not leave it down either.
        if (isDown())
            setDown(false);
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void OutputConfigBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the name and icon lie on top of the button's face.
    QPushButton::paintEvent(event);

    QPainter p(this);
    QFont f = DesignScale::font(12);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(isChecked() ? Qt::black : Qt::white);
    const int number = m_channelId + 1;
    // Ids 0 to 8 get a leading zero: id 8 gives CH09, id 9 gives CH10.
    const QString text = m_channelId < 9 ? tr("CH0%1").arg(number) : tr("CH%1").arg(number);
    // The point is the left end of the text's baseline, not its top corner.
    p.drawText(QPoint(DesignScale::width(2), DesignScale::height(28)), text);

    const QPixmap icon(isLinked() ? QStringLiteral("://images/switch-linker-on.png")
                                  : QStringLiteral("://images/switch-linker.png"));
    if (!icon.isNull() && !m_linkArea.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(m_linkArea, icon);
    }
}

void OutputConfigBox::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The icon is a square of half the box height, 6 units in from the right edge. At scale 1 a
    // box of 100 by 42 gives a side of 21 and a left edge at 100 - 21 - 6 = 73.
    const int h = height() / 2;
    m_linkArea = QRect((width() - h) - DesignScale::width(6), 0, h, h);
}

void OutputConfigBox::changeEvent(QEvent* event)
{
    // This can run after the channel handle is gone; the type then reads as not used.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QPushButton::changeEvent(event);
}
