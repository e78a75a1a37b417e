/*
 * Maps an InputFormat and source path to two window titles: one for the data window and one for
 * the File Info window. FileName uses only the last path component, never the directories. The
 * data-window caption appends the file name for every case, with two variations, while the File
 * Info caption appends it only for kVagus and for formats that reach the default.
 */
#include "beatforge/ui/format_captions.h"

#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

QString FileName(const std::filesystem::path& source) { return ui::QStringFromPath(source.filename()); }

}  // namespace

QString FormatWindowCaption(InputFormat format, const std::filesystem::path& source) {
  const QString name = FileName(source);
  switch (format) {
    case InputFormat::kAcqKnowledge: return "AcqKnowledge Format - " + name;
    case InputFormat::kWinDaq: return "CODAS Format - " + name;
    case InputFormat::kVagus: return "CVA Format - " + name;
    case InputFormat::kSon: return "SON Format File - " + name;
    case InputFormat::kPoly5: return "Poly5 Format - " + name;
    // The last four characters are dropped, e.g. "run1.dat" shows as "run1".
    case InputFormat::kDataquest: return "Dataquest A.R.T. Format File - " + name.left(name.size() - 4);
    case InputFormat::kText:
    case InputFormat::kCsv: return "Text format file - " + name;
    // The escape is the registered sign, built through fromUtf8 so it survives as one character.
    case InputFormat::kDataTranslationRaw: return QString::fromUtf8("Data Translation\u00ae Format - ") + name;
    case InputFormat::kGrassGamma: {
      // The title names a sibling file with the same stem and an .rri extension, followed by the
      // source itself, e.g. "sub1.eeg" gives "sub1.rri, sub1.eeg".
      std::filesystem::path rri = source;
      rri.replace_extension(".rri");
      return QString::fromUtf8("Grass Gamma\u00ae Files - ") + FileName(rri) + ", " + name;
    }
    case InputFormat::kMultichannelBinary: return "Multi-channel Binary Files - " + name;
    case InputFormat::kTwoFileBinary: return "Two separated Binary Files - " + name;
    case InputFormat::kEdf:
    case InputFormat::kEdf90: return "European Data Format - " + name;
    case InputFormat::kDsiPonemah: return "DSI Ponemah Format - " + name;
    case InputFormat::kWfdb: return "WFDB Record - " + name;
  }
  // This switch has no default, so this line is reached only by a format value that matches no
  // case, and it returns the bare file name.
  return name;
}

QString FileInfoCaption(InputFormat format, const std::filesystem::path& source) {
  switch (format) {
    case InputFormat::kAcqKnowledge: return "ACQ File Information";
    case InputFormat::kWinDaq: return "CODAS File Information";
    case InputFormat::kVagus: return "CVA File Information - " + FileName(source);
    case InputFormat::kSon: return "SMR File Information";
    case InputFormat::kPoly5: return "Poly5/TMS32 File Information";
    case InputFormat::kDataquest: return "Dquest File Information";
    case InputFormat::kEdf:
    case InputFormat::kEdf90: return "EDF File Information";
    case InputFormat::kDsiPonemah: return "DSI File Information";
    // Every format not named above gets the generic caption with the file name; among the named
    // ones, only kVagus also adds the name.
    default: return "File Information - " + FileName(source);
  }
}

}  // namespace vx::beatforge
