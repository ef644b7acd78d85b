// The messages and questions of the create-NC-program request.
//
// A message has one or more lines joined by CR LF and is shown with the OK button only
// under the host's default title; a failure's last line is "処理を中止します。". A question
// is a Yes/No box (buttons 36) titled "確認"; only Yes (6) counts as yes.
#pragma once

#include <vector>
#include <string>

namespace hxk::planning {

inline constexpr const char* kStopLine = "処理を中止します。";
inline constexpr const char* kReviewLine = "見直してから、再度NCプログラムの作成を行ってください。";

std::string joinLines(const std::vector<std::string>& lines);
void showMessage(const std::vector<std::string>& lines);
// A failure: its lines, then "処理を中止します。".
void showStopMessage(const std::vector<std::string>& lines);
bool askYes(const std::vector<std::string>& lines);

}  // namespace hxk::planning
