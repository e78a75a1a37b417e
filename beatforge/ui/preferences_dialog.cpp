/*
 * Builds the "Custom Preferences" dialog from four pages and, on OK, writes the edits back to the
 * settings. Colour buttons and check boxes edit `layout_`, a copy of the active layout; the
 * detector and General pages read the INI when built and keep their values in widgets until
 * accept() writes them. Cancel discards everything, because neither the copy nor the widgets reach
 * `settings_` before accept(). The detector page fills its fields from the stored settings first
 * and only then connects the preset box, so opening the dialog never replaces stored constants
 * with preset values.
 */
#include "beatforge/ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/r_wave_settings.h"
#include "beatforge/ui/layout_colors.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

constexpr char kGeneral[] = "General";

// Looks up a detector field's limits by its label. A label with no entry falls back to the first
// entry of the table, so a misspelt label gets that entry's limits.
const DetectorFieldRange& RangeOf(std::string_view label) {
  for (const auto& range : kDetectorFieldRanges)
    if (range.label == label) return range;
  return kDetectorFieldRanges[0];
}

// Makes a spin box limited to the field's range and named after its label without spaces, dots and
// colons, e.g. "Det. begin" gives "Detbegin" and "BP Smooth:" gives "BPSmooth".
QSpinBox* NewDetectorSpin(QWidget* parent, const char* label) {
  const auto& range = RangeOf(label);
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString(label).remove(' ').remove('.').remove(':'));
  // The table's limits are cast to int for QSpinBox; Scale has a QDoubleSpinBox of its own.
  spin->setRange(static_cast<int>(range.min), static_cast<int>(range.max));
  return spin;
}

// Fills `buttons` with Yes, No and "Ask me!" in a new exclusive group. Button ids 0, 1 and 2 are
// the values later stored, and the object names are the prefix plus that index, e.g.
// "SaveSettings2".
void AddChoice(QWidget* parent, QBoxLayout* row, QRadioButton* (&buttons)[3], const char* name) {
  auto* group = new QButtonGroup(parent);
  const char* texts[] = {"Yes", "No", "Ask me!"};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(texts[i], parent);
    buttons[i]->setObjectName(QString("%1%2").arg(name).arg(i));
    group->addButton(buttons[i], i);
    row->addWidget(buttons[i]);
  }
}

// Returns the index of the checked button, which is the stored value; with none checked it returns
// 0 (Yes).
int Chosen(QRadioButton* const (&buttons)[3]) {
  for (int i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

// The validator accepts only letters, digits and underscore, so an extension can't carry a dot or
// a path separator. An empty text still passes the validator, which is why accept() checks for it.
QLineEdit* NewExtension(QWidget* parent, const char* name, const QString& value, int length) {
  auto* edit = new QLineEdit(value, parent);
  edit->setObjectName(name);
  edit->setMaxLength(length);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_]*"), edit));
  edit->setMaximumWidth(80);
  return edit;
}

}  // namespace

// `layout_` takes a copy of the active layout, so colour edits stay local until accept().
PreferencesDialog::PreferencesDialog(PreparationSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), layout_(settings.ActiveLayout()) {
  setObjectName("PreferencesDialog");
  setWindowTitle("Custom Preferences");
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  pages->setObjectName("Pages");
  layout->addWidget(pages);
  // Each pair names a button and the layout entry it edits. The last three arguments are the
  // entries for No Back, gradient visibility and gradient direction.
  pages->addTab(NewColourPage({{"RRI Plot", kRriPlotColor},
                               {"SBP Plot", kSbpPlotColor},
                               {"MBP Plot", kMbpPlotColor},
                               {"DBP Plot", kDbpPlotColor},
                               {"Corr. Plot", kCorrPlotColor},
                               {"Viewer", kViewerColor},
                               {"Marker", kMarkerColor},
                               {"Event M.", kEventMarkerColor},
                               {"Cursor", kCursorColor},
                               {"Grid", kGridColor},
                               {"Axis", kAxisColor},
                               {"PlotBack", kOverviewBackColor},
                               {"Panel", kPanelColor},
                               {"End Color", kEndColor}},
                              kNoBack, kGradientVisible, kGradientDirection),
                "Detector Diagram");
  pages->addTab(NewColourPage({{"ECG", kSourceEcgColor},
                               {"BP", kSourceBpColor},
                               {"R Marker", kSourceRMarkerColor},
                               {"Cursor", kSourceCursorColor},
                               {"Center", kSourceCenterColor},
                               {"Grid", kSourceGridColor},
                               {"Axis", kSourceAxisColor},
                               {"PlotBack", kSourcePlotBackColor},
                               {"Panel", kSourcePanelColor},
                               {"End Color", kSourceEndColor}},
                              kSourceNoBack, kSourceGradientVisible, kSourceGradientDirection),
                "Source Diagram");
  pages->addTab(NewDetectorPage(), "R-Wave and SBP/DBP Detector");
  pages->addTab(NewGeneralPage(), "General");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);
  // Wide enough for every page's tab.
  setMinimumWidth(620);
}

// Stores the colour in the layout copy and paints the button with it. The label turns white when
// the colour's lightness is below 128, e.g. black (lightness 0), and black otherwise.
void PreferencesDialog::SetColour(QPushButton* button, int entry, int32_t value) {
  layout_[entry] = value;
  const QColor colour = ColorOf(value);
  button->setStyleSheet(QString("QPushButton { background: %1; color: %2; }")
                            .arg(colour.name(), colour.lightness() < 128 ? "white" : "black"));
}

// Lays the colour buttons out four to a row, then puts the No Back box, the gradient box and the
// direction list (spanning two columns) on the next row. For 14 colours, rows 0 to 2 are full, row
// 3 holds two buttons, and the check boxes go on row 4.
QWidget* PreferencesDialog::NewColourPage(const std::vector<std::pair<const char*, int>>& colours, int no_back,
                                          int gradient, int direction) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int row = 0, column = 0;
  for (const auto& [label, entry] : colours) {
    auto* button = new QPushButton(label, page);
    button->setObjectName(QString("Colour%1").arg(entry));
    button->setMinimumWidth(110);
    // Paints the button with the colour the layout already holds.
    SetColour(button, entry, layout_[entry]);
    // `entry` is copied into the lambda because a structured binding can't be captured by name in
    // C++17-style captures.
    connect(button, &QPushButton::clicked, this, [this, button, entry = entry] {
      const QColor chosen = QColorDialog::getColor(ColorOf(layout_[entry]), this);
      // An invalid colour means the user cancelled the colour dialog, so the layout keeps its old
      // value.
      if (chosen.isValid()) SetColour(button, entry, WinColorOf(chosen));
    });
    grid->addWidget(button, row, column);
    if (++column == 4) {
      column = 0;
      ++row;
    }
  }
  ++row;
  auto* no_back_box = new QCheckBox("No B&ack", page);
  no_back_box->setChecked(layout_[no_back] != 0);
  connect(no_back_box, &QCheckBox::toggled, this, [this, no_back](bool on) { layout_[no_back] = on; });
  auto* gradient_box = new QCheckBox("Gradient &Visible", page);
  gradient_box->setChecked(layout_[gradient] != 0);
  connect(gradient_box, &QCheckBox::toggled, this, [this, gradient](bool on) { layout_[gradient] = on; });
  auto* directions = new QComboBox(page);
  for (std::string_view name : kGradientDirections) directions->addItem(ui::FromUtf8(name));
  // Clamps a stored direction to the list, so an out-of-range value selects the first or last
  // direction instead of none.
  directions->setCurrentIndex(std::clamp(layout_[direction], 0, static_cast<int>(std::size(kGradientDirections)) - 1));
  connect(directions, &QComboBox::currentIndexChanged, this, [this, direction](int i) { layout_[direction] = i; });
  grid->addWidget(no_back_box, row, 0);
  grid->addWidget(gradient_box, row, 1);
  grid->addWidget(directions, row, 2, 1, 2);
  grid->setRowStretch(row + 1, 1);
  return page;
}

// Builds the preset and method lists, the R-wave and SBP/DBP constants, the Advanced and Default
// buttons and the graph check box. The widgets are filled from the stored settings before the
// preset signal is connected.
QWidget* PreferencesDialog::NewDetectorPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The preset sets the time windows for the heart rates of the species; the
  // QRS detector takes either polarity of the lead.
  auto* choices = new QFormLayout;
  preset_ = new QComboBox(page);
  preset_->setObjectName("DetectorPreset");
  // Item data holds the enum value, so ChosenPreset() and findData() don't depend on the order of
  // the items.
  for (DetectorPreset preset : {DetectorPreset::kSmallAnimal, DetectorPreset::kHuman})
    preset_->addItem(QString::fromUtf8(PresetCaption(preset)), static_cast<int>(preset));
  method_ = new QComboBox(page);
  method_->setObjectName("RPeakMethod");
  method_->addItem("Slope detector (standard)", static_cast<int>(RPeakMethod::kSlope));
  method_->addItem("QRS detector (human ECG, either polarity)", static_cast<int>(RPeakMethod::kQrs));
  choices->addRow("Detector preset:", preset_);
  choices->addRow("R-peak detector:", method_);
  layout->addLayout(choices);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  auto* r_wave = new QGroupBox("R-Wave Detector", page);
  auto* r_form = new QFormLayout(r_wave);
  const_nn_ = NewDetectorSpin(r_wave, "Const NN");
  const_r_ = NewDetectorSpin(r_wave, "Const R");
  const_rr_ = NewDetectorSpin(r_wave, "Const RR");
  const_time2_ = NewDetectorSpin(r_wave, "Const Time2");
  const_no2_ = NewDetectorSpin(r_wave, "Const No2");
  scale_ = new QDoubleSpinBox(r_wave);
  scale_->setObjectName("Scale");
  scale_->setDecimals(1);
  scale_->setRange(RangeOf("Scale").min, RangeOf("Scale").max);
  ref_no_ = NewDetectorSpin(r_wave, "Ref No");
  r_form->addRow("Const NN", const_nn_);
  r_form->addRow("Const R", const_r_);
  r_form->addRow("Const RR", const_rr_);
  r_form->addRow("Const Time2", const_time2_);
  r_form->addRow("Const No2", const_no2_);
  r_form->addRow("Scale", scale_);
  r_form->addRow("Ref No", ref_no_);
  row->addWidget(r_wave);
  auto* pressure = new QGroupBox("SBP/DBP Detector", page);
  auto* p_form = new QFormLayout(pressure);
  det_begin_ = NewDetectorSpin(pressure, "Det. begin");
  det_width_ = NewDetectorSpin(pressure, "Det. width");
  p_form->addRow("Det. begin", det_begin_);
  p_form->addRow("Det. width", det_width_);
  smooth_ = NewDetectorSpin(pressure, "BP Smooth:");
  p_form->addRow("BP Smooth:", smooth_);
  row->addWidget(pressure);
  // The fields that "Advanced ..." unlocks; BP Smooth isn't in the list, so it stays editable all
  // the time.
  detector_fields_ = {const_nn_, const_r_, const_rr_,  const_time2_, const_no2_,
                      scale_,    ref_no_,  det_begin_, det_width_};
  // The constants start locked, and Default starts disabled, until "Advanced ..." is pressed.
  for (QWidget* field : detector_fields_) field->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  auto* advanced = new QPushButton("Advanced ...", page);
  advanced->setObjectName("AdvancedButton");
  auto* defaults = new QPushButton("Default", page);
  defaults->setObjectName("DefaultButton");
  defaults->setEnabled(false);
  buttons->addWidget(advanced);
  buttons->addWidget(defaults);
  auto* warning = new QLabel("Recommended for advanced users!", page);
  warning->setStyleSheet("color: #b00000; font-weight: bold;");
  buttons->addWidget(warning);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  // Unlocks the constants and Default for the rest of the dialog's life; nothing locks them again.
  connect(advanced, &QPushButton::clicked, this, [this, defaults] {
    for (QWidget* field : detector_fields_) field->setEnabled(true);
    defaults->setEnabled(true);
  });
  // Default fills the constants with the chosen preset's values. FillDetector() doesn't touch BP
  // Smooth, so that value stays.
  connect(defaults, &QPushButton::clicked, this, [this] { FillDetector(PresetDetectorSettings(ChosenPreset())); });
  show_graph_ = new QCheckBox("Show R-Wave Detector Graph (*see Help)", page);
  show_graph_->setObjectName("ShowGraph");
  show_graph_->setChecked(settings_.Ini().ReadBool(kGeneral, "show R-Wave graph", true));
  layout->addWidget(show_graph_);
  layout->addStretch(1);
  // The stored settings seed every field; BP Smooth is set separately because FillDetector()
  // leaves it out.
  const DetectorSettings detector = ReadDetectorSettings(settings_.Ini());
  FillDetector(detector);
  smooth_->setValue(detector.pressure.smooth);
  // Both lists are set before the preset signal below is connected, so opening the dialog doesn't
  // overwrite the stored constants with preset values.
  preset_->setCurrentIndex(preset_->findData(static_cast<int>(detector.preset)));
  method_->setCurrentIndex(method_->findData(static_cast<int>(detector.r_wave.method)));
  // Choosing a preset puts its values into the fields at once.
  connect(preset_, &QComboBox::currentIndexChanged, this, [this] {
    DetectorSettings shown = FieldValues();
    ApplyDetectorPreset(shown, ChosenPreset());
    FillDetector(shown);
  });
  return page;
}

// Shows the R-wave constants and the SBP/DBP timing fields. The preset, method and BP Smooth are
// set elsewhere.
void PreferencesDialog::FillDetector(const DetectorSettings& d) {
  const_nn_->setValue(d.r_wave.constevnn);
  const_r_->setValue(d.r_wave.convalr);
  const_rr_->setValue(d.r_wave.zak);
  const_time2_->setValue(d.r_wave.contime);
  const_no2_->setValue(d.r_wave.constev);
  scale_->setValue(d.r_wave.scale);
  ref_no_->setValue(d.r_wave.refst);
  det_begin_->setValue(d.pressure.sbp_const_ms);
  det_width_->setValue(d.pressure.dbp_const_ms);
}

DetectorPreset PreferencesDialog::ChosenPreset() const {
  // Reads the enum stored as item data, not the row index.
  return static_cast<DetectorPreset>(preset_->currentData().toInt());
}

// Starts from the stored settings, so anything the page doesn't show keeps its stored value, and
// then overwrites every field the page does show.
DetectorSettings PreferencesDialog::FieldValues() const {
  DetectorSettings detector = ReadDetectorSettings(settings_.Ini());
  detector.preset = ChosenPreset();
  detector.r_wave.method = static_cast<RPeakMethod>(method_->currentData().toInt());
  detector.r_wave.constevnn = const_nn_->value();
  detector.r_wave.convalr = const_r_->value();
  detector.r_wave.zak = const_rr_->value();
  detector.r_wave.contime = const_time2_->value();
  detector.r_wave.constev = const_no2_->value();
  detector.r_wave.scale = scale_->value();
  detector.r_wave.refst = ref_no_->value();
  detector.pressure.sbp_const_ms = det_begin_->value();
  detector.pressure.dbp_const_ms = det_width_->value();
  detector.pressure.smooth = smooth_->value();
  return detector;
}

// Reads the BRH folder, the two save-on-exit choices and the three default file extensions.
QWidget* PreferencesDialog::NewGeneralPage() {
  const IniFile& ini = settings_.Ini();
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* brh = new QGroupBox("BRH File Path:", page);
  auto* brh_layout = new QVBoxLayout(brh);
  auto* path_row = new QHBoxLayout;
  brh_path_ = new QLineEdit(ui::QStringFromPath(settings_.BrhDirectory()), brh);
  brh_path_->setObjectName("BrhPath");
  auto* modify = new QPushButton("Modify", brh);
  path_row->addWidget(brh_path_, 1);
  path_row->addWidget(modify);
  brh_layout->addLayout(path_row);
  // An empty result means the folder dialog was cancelled, so the path stays as it was.
  connect(modify, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, "BRH File Path:", brh_path_->text());
    if (!folder.isEmpty()) brh_path_->setText(folder);
  });
  source_path_ = new QCheckBox("Use the directory that contains a source file", brh);
  source_path_->setObjectName("SourcePathBox");
  source_path_->setChecked(settings_.ResultPathIsSourcePath());
  brh_layout->addWidget(source_path_);
  layout->addWidget(brh);

  auto* save_box = new QGroupBox("Save Settings on Exit", page);
  auto* save_row = new QHBoxLayout(save_box);
  AddChoice(save_box, save_row, save_settings_, "SaveSettings");
  // The save policy's enum value is the index of its radio button.
  save_settings_[static_cast<int>(settings_.Policy())]->setChecked(true);
  layout->addWidget(save_box);
  auto* brh_box = new QGroupBox("Save BRH File on Exit", page);
  auto* brh_row = new QHBoxLayout(brh_box);
  AddChoice(brh_box, brh_row, save_brh_, "SaveBrh");
  // The stored value is clamped to 0..2, so any other number checks a valid button; with no stored
  // value it defaults to 2, "Ask me!".
  save_brh_[std::clamp(static_cast<int>(ini.ReadInteger(kGeneral, "autosave BRH", 2)), 0, 2)]->setChecked(true);
  layout->addWidget(brh_box);

  auto* files = new QGroupBox("Files", page);
  auto* form = new QFormLayout(files);
  // The extensions are kept in the INI as Windows-1252 text and converted on the way in and out;
  // the BRH folder is written as UTF-8.
  ecg_extension_ =
      NewExtension(files, "EcgExtension", ui::FromCp1252(ini.ReadString("BIN Format", "file exstension 1", "ECG")), 3);
  bp_extension_ =
      NewExtension(files, "BpExtension", ui::FromCp1252(ini.ReadString("BIN Format", "file exstension 2", "BPD")), 3);
  text_extension_ = NewExtension(files, "TextExtension",
                                 ui::FromCp1252(ini.ReadString("Text Format", "source file extension", "TXT")), 5);
  form->addRow("Default ECG file extension:", ecg_extension_);
  form->addRow("Default BP file extension:", bp_extension_);
  form->addRow("Text File Extension:", text_extension_);
  layout->addWidget(files);
  layout->addStretch(1);
  return page;
}

// Refuses OK while any extension is empty, focusing the first empty one and keeping the dialog
// open. Otherwise it writes the detector settings, the layout, the policy and the General values,
// and only then closes.
void PreferencesDialog::accept() {
  for (QLineEdit* edit : {ecg_extension_, bp_extension_, text_extension_}) {
    if (edit->text().isEmpty()) {
      ui::ShowError(this, "Invalid entry!");
      edit->setFocus();
      return;
    }
  }
  IniFile& ini = settings_.Ini();
  const DetectorSettings detector = FieldValues();
  WriteDetectorSettings(ini, detector);
  // Also keeps the scale in the layout as a whole number, ten times the value, e.g. 1.5 gives 15.
  // lround rounds halves away from zero, so 1.25 gives 13.
  layout_[kScaleTimesTen] = static_cast<int32_t>(std::lround(detector.r_wave.scale * 10));
  // The layout copy is written back only here, after the scale entry is set, so the stored layout
  // carries it.
  settings_.ActiveLayout() = layout_;
  settings_.SetPolicy(static_cast<SavePolicy>(Chosen(save_settings_)));
  ini.WriteInteger(kGeneral, "autosave BRH", Chosen(save_brh_));
  ini.WriteString(kGeneral, "BRH directory", ui::ToUtf8(brh_path_->text()));
  ini.WriteBool(kGeneral, "result path is source path", source_path_->isChecked());
  ini.WriteBool(kGeneral, "show R-Wave graph", show_graph_->isChecked());
  ini.WriteString("BIN Format", "file exstension 1", ui::ToCp1252(ecg_extension_->text()));
  ini.WriteString("BIN Format", "file exstension 2", ui::ToCp1252(bp_extension_->text()));
  ini.WriteString("Text Format", "source file extension", ui::ToCp1252(text_extension_->text()));
  QDialog::accept();
}

}  // namespace vx::beatforge
