// SPDX-License-Identifier: MIT
// Settings, rules, notices, headlines, banners and the location reply.
#pragma once

#include "core/models/FieldTypes.h"

namespace ludo {

// The application settings sent by the server ("getcontactusdata"), kept as "contact_us_data".
struct ContactModel {
  Text Email;
  Text Facebook;
  Text Twitter;
  Text Instagram;
  Text YouTube;
  Text Messenger;
  Text Telegram;
  Text WhatsApp;
  Text SupportContact;
  Text TermsUrl;
  Text PrivacyPolicyUrl;
  // Base address of the back-office form endpoints and web pages.
  Text BaseUrl;
  Text GameRuleUrl;
  bool IsActive = false;
  Text Website;
  Text ShareLink;
  Text BrandName;
  Text TeamInfo;
  double BonusAmt = 0;
  Text ClassicRuleUrl;
  Text TurboRuleUrl;
  Text TimerRuleUrl;
  Text TurboVideoUrl;
  Text TimerVideoUrl;
  Text TournamentVideoUrl;
  Text QuickVideoUrl;
  Text ClassicVideoUrl;
  bool IsBonusLive = false;
  Text WinSignup = "Win Rs.5/- for each sign up";
  Text WinCommission = "Win 2% of commission fees whenever your referral plays a game.";
  Text ReferBanner;
  bool IsCouponActive = false;
  ENGINE_RECORD(Email, Facebook, Twitter, Instagram, YouTube, Messenger, Telegram, WhatsApp, SupportContact,
                TermsUrl, PrivacyPolicyUrl, BaseUrl, GameRuleUrl, IsActive, Website, ShareLink, BrandName,
                TeamInfo, BonusAmt, ClassicRuleUrl, TurboRuleUrl, TimerRuleUrl, TurboVideoUrl, TimerVideoUrl,
                TournamentVideoUrl, QuickVideoUrl, ClassicVideoUrl, IsBonusLive, WinSignup, WinCommission,
                ReferBanner, IsCouponActive)
};

// One entry of the "gamerules" reply.
struct GameRulesModel {
  Text GameMode;
  Text GameRules;
  ENGINE_RECORD(GameMode, GameRules)
};

// Reply of "notice" and "leaderboardrules".
struct NoticeModel {
  Text Msg;
  ENGINE_RECORD(Msg)
};

// One entry of the "getheadlines" reply.
struct HeadlinesDataModel {
  Text Headlines;
  ENGINE_RECORD(Headlines)
};

struct BannerDataModel {
  Text Id;
  Text Url;
  Text Img;
  ENGINE_RECORD(Id, Url, Img)
};

// Reply Data of the location endpoint.
struct UpdateLocationModel {
  bool IsStateLocked = false;
  std::int32_t Code = 0;
  Text Msg;
  bool Status = false;
  ENGINE_RECORD(IsStateLocked, Code, Msg, Status)
};

}  // namespace ludo
