#include "platform/qt/CQtToolTip.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>

CQtToolTip::CQtToolTip() = default;

CQtToolTip::~CQtToolTip() = default;

void CQtToolTip::Show(const SPoint32& globalTopLeft, const std::string& utf8Text)
{
    if (!mLabel) {
        mLabel =
            std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        mLabel->setObjectName(QStringLiteral("qvHelpTag"));
        // Tags show names and descriptions from files as typed, never as markup.
        mLabel->setTextFormat(Qt::PlainText);
        mLabel->setAttribute(Qt::WA_ShowWithoutActivating);
        mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        mLabel->setPalette(QToolTip::palette());
        mLabel->setFont(QToolTip::font());
        mLabel->setAutoFillBackground(true);
        mLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
        mLabel->setMargin(2);
    }
    mLabel->setText(QString::fromStdString(utf8Text));
    mLabel->adjustSize();
    mLabel->move(globalTopLeft.h, globalTopLeft.v);
    mLabel->show();
    mLabel->raise();
}

void CQtToolTip::Hide()
{
    if (mLabel) {
        mLabel->hide();
    }
}

bool CQtToolTip::IsShown() const
{
    return mLabel && mLabel->isVisible();
}

bool CQtToolTip::IsModalWindowUp()
{
    return QApplication::activeModalWidget() != nullptr;
}
