#pragma once
// "Y Axis Scale" of the top graph: RR interval and BP limits or automatic.
#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace vx {
class IniFile;
}

namespace vx::beatforge {

struct YScaleGroup {
  int maximum = 0, minimum = 0;
  bool automatic = true;
};

// Section "Y scale": the RR group in the "ECG ..." keys, the BP group in "BP ...".
YScaleGroup ReadYScale(const IniFile& ini, bool bp);
void WriteYScale(IniFile& ini, bool bp, const YScaleGroup& group);

class YAxisScaleDialog : public QDialog {
  Q_OBJECT

 public:
  YAxisScaleDialog(const YScaleGroup& rr, const YScaleGroup& bp, QWidget* parent = nullptr);
  YScaleGroup Rr() const;
  YScaleGroup Bp() const;
  void accept() override;

 private:
  struct Fields {
    QSpinBox* maximum = nullptr;
    QSpinBox* minimum = nullptr;
    QCheckBox* automatic = nullptr;
  };
  Fields NewGroup(const QString& title, const char* name, int max_limit, const YScaleGroup& values);
  static YScaleGroup Read(const Fields& fields);
  Fields rr_, bp_;
};

}  // namespace vx::beatforge
