/*
 * Builds a modal information window of five plain-text labels and an optional link label. Fill
 * first resets every label to empty, non-bold text and hides the link, then applies one
 * RejectedFileMessage. ExMessage beeps, fills and runs the window modally, while Fill alone lets a
 * caller prepare the window without showing it.
 */
#include "varlab/ui/ex_form.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"

namespace vx::varlab {

ExForm::ExForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ExForm");
  setWindowTitle("Information");
  auto* layout = new QVBoxLayout(this);
  for (size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QString("Label%1").arg(i + 1));
    // Plain text shows message texts literally, so characters such as "<" are never read as
    // markup.
    labels_[i]->setTextFormat(Qt::PlainText);
    labels_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  // Only the first four labels are stacked here; the fifth goes in the row with the link.
  for (int i = 0; i < 4; ++i) layout->addWidget(labels_[i]);
  // Label 5 and the link read as one sentence.
  auto* link_row = new QHBoxLayout;
  link_ = new QLabel(this);
  link_->setObjectName("LinkLabel");
  link_->setTextFormat(Qt::RichText);
  link_->setOpenExternalLinks(true);
  link_row->addWidget(labels_[4]);
  link_row->addWidget(link_);
  link_row->addStretch();
  layout->addLayout(link_row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void ExForm::Fill(const RejectedFileMessage& message) {
  // The reset matters because one window can be filled again, and a bold third line or a link from
  // an earlier message would otherwise carry over.
  for (auto* label : labels_) {
    label->clear();
    QFont font = label->font();
    font.setBold(false);
    label->setFont(font);
  }
  link_->hide();
  link_url_.clear();
  // Each of the five labels takes the message entry of the same index.
  for (size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(ui::FromUtf8(message.labels[i]));
  if (message.label3_bold) {
    QFont font = labels_[2]->font();
    font.setBold(true);
    labels_[2]->setFont(font);
  }
  if (message.show_link) {
    link_url_ = ui::FromUtf8(message.link_url);
    // TolerantMode accepts a loosely written address and FullyEncoded percent-encodes it; both the
    // href and the caption are then HTML-escaped, because this label renders rich text.
    const QString href = QUrl(link_url_, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    link_->setText(
        QString("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), ui::FromUtf8(message.link_caption).toHtmlEscaped()));
    link_->show();
  }
  // Resizing after filling fits the window to the new texts, which may be shorter or longer than
  // the previous ones.
  adjustSize();
}

void ExForm::ExMessage(const RejectedFileMessage& message) {
  QApplication::beep();
  Fill(message);
  exec();
}

// at() throws for an index outside 0 to 4 instead of reading past the array.
QString ExForm::LabelText(int index) const { return labels_.at(static_cast<size_t>(index))->text(); }

bool ExForm::LinkShown() const { return !link_->isHidden(); }

}  // namespace vx::varlab
