/*
 * Builds the fixed-size About box and works out the web address it links to. The constructor lays
 * out absolutely placed labels: a drawn picture, the name, the version, the date, the rights, the
 * notice and a link label. WebAddress reads the address from the program's settings and falls back
 * to the default when the setting is unusable. The link label shows that address as its text.
 * StaticText10Click reads that text back and hands it to the interaction layer to open.
 */
#include "AboutDialog.h"

#include "platform/Interaction.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QUrl>

#include <cmath>
#include <functional>

#ifndef OHMPLOT_VERSION
#define OHMPLOT_VERSION "0"
#endif

TAbout* About = nullptr;

namespace {

// Turns the UTF-8 literals of this file into QStrings.
QString Q(const char* text) { return QString::fromUtf8(text); }

// A label that reports a click of the left button.
class TLinkLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    // The click fires only when the button is released inside the label, so pressing and then
    // dragging off the label opens nothing. Without an OnClick handler the release just passes to
    // QLabel.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
        QLabel::mouseReleaseEvent(event);
    }
};

// The picture of the box: a sounding curve on log-log axes, with its
// observed points, as the program draws them.
QPixmap Picture()
{
    // The axes run 74 pixels each way from the corner (14, 82). The ticks, 37 pixels apart, fall
    // at x = 14, 51, 88 and y = 82, 45, 8, which makes two equal decades per axis.
    constexpr int size = 96;
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(10, 10, 10), 1));
    painter.drawLine(14, 82, 88, 82);
    painter.drawLine(14, 82, 14, 8);
    for (int decade = 0; decade < 3; ++decade) {
        const int at = 14 + decade * 37;
        painter.drawLine(at, 82, at, 86);
        painter.drawLine(10, 82 - decade * 37, 14, 82 - decade * 37);
    }
    QPainterPath curve;
    QVector<QPointF> points;
    for (int i = 0; i <= 12; ++i) {
        // The 13 samples span x from 0 to 1 and map to 72 pixels across and 70 down. For example,
        // x = 0 gives y ≈ 0.548, the pixel (14, 43.6); x = 1 gives y ≈ 0.90, the pixel (86, ≈19).
        const double x = i / 12.0;
        // A three-layer curve: conductive middle layer, resistive basement.
        const double y = 0.55 - 0.3 * std::exp(-std::pow((x - 0.4) / 0.18, 2)) + 0.35 * x * x;
        points.append({14 + x * 72, 82 - y * 70});
    }
    curve.moveTo(points.front());
    for (const QPointF& p : points) curve.lineTo(p);
    painter.setPen(QPen(QColor(0, 0, 200), 2));
    painter.drawPath(curve);
    painter.setPen(QPen(Qt::red, 1));
    // Each observed point is a red cross, 6 pixels across, centred on a sample of the curve.
    for (const QPointF& p : points) {
        painter.drawLine(p + QPointF(-3, 0), p + QPointF(3, 0));
        painter.drawLine(p + QPointF(0, -3), p + QPointF(0, 3));
    }
    return picture;
}

// The parent owns the new label, which sits at a fixed place with word wrap on.
QLabel* Text(QWidget* parent, const char* text, int x, int y, int width, int height)
{
    auto* label = new QLabel(Q(text), parent);
    label->setGeometry(x, y, width, height);
    label->setWordWrap(true);
    return label;
}

} // namespace

std::string WebAddress()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "ohmplot", "ohmplot");
    // An unset key yields the default. StrictMode makes malformed text invalid instead of being
    // repaired.
    const QUrl url(settings.value("About/WebAddress", Q(DefaultWebAddress)).toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return DefaultWebAddress;
    return url.toString().toStdString();
}

TAbout::TAbout(QWidget* owner) : QDialog(owner)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    // The box is moved to the centre of the primary screen's free area before it is shown. With no
    // primary screen it keeps Qt's default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Image1 = new QLabel(this);
    Image1->setPixmap(Picture());
    Image1->setGeometry(24, 24, 96, 96);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    StaticText1 = Text(this, "直流电法观测数据基本处理与图形输出系统", 140, 28, 280, 40);
    QFont nameFont = StaticText1->font();
    nameFont.setPixelSize(16);
    nameFont.setBold(true);
    StaticText1->setFont(nameFont);
    StaticText2 = Text(this, "", 140, 74, 280, 20);
    StaticText2->setText(Q("版本 ") + Q(OHMPLOT_VERSION));
    StaticText3 = Text(this, "最后修改日期：2026年12月", 140, 96, 280, 20);
    StaticText4 = Text(this, "版权所有 © 2026 ohmplot 项目组", 24, 140, 390, 20);
    StaticText5 = Text(this,
                       "ohmplot 项目组：电测深、电剖面与激发极化观测数据的整理、光滑、"
                       "地形改正和成图。问题与建议请通过项目主页告诉我们。",
                       24, 166, 390, 44);
    StaticText6 = Text(this,
                       "声明：本软件受著作权法保护。软件按“原样”提供，不附带任何明示或默示的担保；"
                       "处理结果是否正确，请使用者结合野外记录自行核对。未经许可，不得以任何形式"
                       "出售本软件或其任何部分。",
                       24, 222, 390, 80);
    StaticText6->setFrameStyle(QFrame::Box | QFrame::Plain);
    StaticText6->setMargin(6);

    // The link's caption is the address itself, and StaticText10Click opens whatever text the
    // label holds, so the two must stay the same.
    auto* link = new TLinkLabel(QString::fromStdString(WebAddress()), this);
    link->setGeometry(24, 318, 390, 22);
    QPalette red = link->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    link->setPalette(red);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(Q("欢迎访问 ohmplot 项目主页"));
    link->OnClick = [this] { StaticText10Click(); };
    StaticText10 = link;

    OKButton = new QPushButton(Q("确定"), this);
    OKButton->setGeometry((ClientWidth - 90) / 2, 366, 90, 28);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAbout::StaticText10Click()
{
    const std::string address = StaticText10->text().toStdString();
    // When the desktop refuses the address, the user sees it in a message instead of nothing
    // happening.
    if (!Interaction().OpenUrl(address)) ShowMessage("无法打开网址:\n" + address);
}
