/*
 * Holds one subsystem record for the chosen parser variant and supplies the line helpers the
 * parsers share.
 */
#include "model/SubsystemData.h"

#include "model/ReplyText.h"

CSubsystemData::CSubsystemData(ParserVariant variant)
    : variant_(variant), root_(std::make_unique<CSubsystemRecord>()) {}

CSubsystemData::~CSubsystemData() = default;

CString CSubsystemData::NextLine(CString& buffer) {
  std::string_view rest(buffer.Str());
  CString line = vrel::model::CutLine(rest);
  // The buffer keeps only the rest, so repeated calls walk its lines in order.
  buffer = CString(rest);
  return line;
}

void CSubsystemData::CleanLine(CString& text) { vrel::model::CleanText(text); }
