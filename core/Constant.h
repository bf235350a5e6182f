// SPDX-License-Identifier: MIT
// The application's fixed vocabulary: screen names, preference keys, request field names, messages,
// resource paths, remote-call names and seat colours. Compile-time texts are `constexpr`; the few values
// that change while the program runs are plain statics that start from their initial values at every
// start and live for the process (main thread only).
#pragma once

#include <string>
#include <string_view>

namespace ludo {

// Holds only static members. The `string_view` constants point at literals, which live as long as
// the program, so they can be passed around freely; joining them needs a std::string first.
// Members are inline, explicitly or through `constexpr`, so including this header in many sources
// still gives one shared copy of each value.
class Constant {
 public:
  // Deleted because there is no per-object state; everything is reached as `Constant::NAME`.
  Constant() = delete;

  // The leading underscore is part of the screen name.
  static constexpr std::string_view SCENE_SPLASH = "_Splash";
  static constexpr std::string_view SCENE_LOGIN = "_Login";
  static constexpr std::string_view SCENE_LOBBY = "_Lobby";
  static constexpr std::string_view SCENE_GAME = "_Game";

  // Copied from the start-up check's reply; true hides the splash footer, the lobby's promotion banner and
  // notice dialog, and the forced profile completion.
  inline static bool IsFun = false;
  // A build switch.
  static constexpr bool IsFromPlaystore = false;
  // Set by the sign-in dialog and the lobby's notice button, cleared when the notice dialog opens.
  inline static bool IsShowNotice = true;
  // Nothing sets it; the tournament screen clears it after use.
  inline static bool IsNewUserTournament = false;
  // From the start-up check's reply.
  inline static std::string PromoBannerUrl;
  // A std::string and not a view, so that it can be replaced while the program runs. The line
  // break splits the title over two lines.
  inline static std::string TourneyTitle = "Mega Tournament\n(Win Upto 1 Lakh Daily)";

  // Preference keys.
  static constexpr std::string_view PK_USER_PROFILE = "pk_user_profile";
  // The text, not the C++ name, identifies a stored entry. Changing it makes values saved under
  // the old key unreachable, while renaming the constant changes nothing in the store.
  static constexpr std::string_view PK_USER_CRED = "pk_user_cred";
  static constexpr std::string_view PK_GAME_DATA = "pk_game_data";
  static constexpr std::string_view PK_PLAYERS_GAME_DATA = "pk_players_game_data";
  // Has the same text as `RPC::GAME_RULES`, but one is a preference key and the other a call name.
  // They are separate constants, so editing one does not change the other.
  static constexpr std::string_view PK_GAME_RULES = "gamerules";
  static constexpr std::string_view PK_GIFT_LIST = "pk_gift_list";
  static constexpr std::string_view PK_SCALE_RATIO = "pk_scale_ratio";
  static constexpr std::string_view PK_TOURNEY_ID = "pk_tourney_id";
  static constexpr std::string_view PK_LAST_PAYMENT_STATUS = "pk_last_payment_status";
  static constexpr std::string_view PK_FCM_TOKEN = "pk_fcm_token";
  static constexpr std::string_view PK_USER_TOKEN = "pk_user_token";
  // Effects and music have a key each, so either choice can be stored without the other.
  static constexpr std::string_view PK_ENABLE_AUDIO = "pk_enable_audio";
  static constexpr std::string_view PK_ENABLE_BG_AUDIO = "pk_enable_bg_audio";
  static constexpr std::string_view PK_ENABLE_VIBRATION = "pk_enable_vibration";
  static constexpr std::string_view PK_ENABLE_CHAT = "pk_enable_chat";
  static constexpr std::string_view PK_INIT_DEFAULT_SETTING = "pk_init_default_setting";
  // This key and the next three do not carry the "pk_" prefix, so a search of the store by that
  // prefix would miss them.
  static constexpr std::string_view PK_NOTICE_DATE = "C_NOTICE_DATE";
  static constexpr std::string_view PK_CONTACT_FROM_SERVER = "CONTACT_FROM_SERVER";
  static constexpr std::string_view PK_CONTACT_SUPPORT = "CONTACT_SUPPORT";
  static constexpr std::string_view PK_PIN_COLOR = "PinColor";
  // Declared, neither stored nor read.
  static constexpr std::string_view PK_LOCATION = "pk_location";
  // Not interchangeable with the constant below: this text has the "pk_" prefix and the plural
  // "players", the other has neither.
  static constexpr std::string_view PK_PLAYER_PROPERTIES = "pk_players_properties";
  static constexpr std::string_view KEY_PLAYER_PROPERTIES = "player_properties";

  // Player-property keys of a room join.
  static constexpr std::string_view KEY_USER_HUD_DATA = "HudData";
  // Property keys are matched by exact text, so whoever writes one and whoever reads it should
  // both use the constant and not a retyped literal.
  static constexpr std::string_view KEY_IS_NEW_JOINER = "IsNewJoiner";
  // All lower case, unlike the two keys above.
  static constexpr std::string_view KEY_PROFILE = "profile";

  static constexpr std::string_view KEY_CONTACT_US_DATA = "contact_us_data";
  // Mixed case with an underscore, unlike "contact_us_data" above; the spelling has to be kept as
  // it is.
  static constexpr std::string_view KEY_BANNER_DATA = "Banner_Data";

  // Messages are complete texts without placeholders, so a caller with details to show has to add
  // them itself.
  static constexpr std::string_view MESSAGE_INTERNET_CONNECTION_ERROR = "Please check internet connection!";
  static constexpr std::string_view MESSAGE_DISCONNECTED_FROM_SERVER = "Disconnected from server!";
  static constexpr std::string_view MESSAGE_SERVER_CONNECTION_FAIL = "Server connection fail!";
  static constexpr std::string_view MESSAGE_NOT_ENOUGH_BALANCE = "Insufficient coin to play game!";
  static constexpr std::string_view MESSAGE_SELECT_BET_AMOUNT = "Please select your bet amount!";
  // The progress texts from here to MESSAGE_LOADING_DATA have no closing punctuation, unlike the
  // error texts above; a caller that wants dots after them must append them.
  static constexpr std::string_view MESSAGE_CONNECTING_TO_SERVER = "Connecting";
  static constexpr std::string_view MESSAGE_LOADING_LOBBY_SCENE = "Loading Lobby";
  static constexpr std::string_view MESSAGE_LOADING_EXIT_TO_LOBBY = "Exit To Lobby";
  static constexpr std::string_view MESSAGE_LOADING_GAME_PLAY = "Good luck";
  static constexpr std::string_view MESSAGE_LOADING_SCENE = "Loading";
  static constexpr std::string_view MESSAGE_LOADING_UPDATEING = "Updating";
  static constexpr std::string_view MESSAGE_LOADING_VALIDATING = "Validating";
  static constexpr std::string_view MESSAGE_LOADING_DATA = "Loading Data";
  static constexpr std::string_view MESSAGE_GAME_NOT_FOUND = "Game not found!";
  static constexpr std::string_view MESSAGE_SYNCHRONIZING_GAME = "Synchronizing game data";
  static constexpr std::string_view MESSAGE_CONNET_USER_FAILED = "ConnectUser failed on GameServer!";
  // The limits 8 and 14 are written into the sentence and not derived from a check, so a change to
  // the password rule has to be made here as well.
  static constexpr std::string_view MESSAGE_PASSWORD_ERROR =
      "*The password must contain both digits and letters with 8 to 14 characters.";
  static constexpr std::string_view COMING_SOON = "Coming Soon!";

  // Keys of the request dictionaries of the remote calls and the form posts.
  static constexpr std::string_view USER_ID = "UserId";
  // These keys are a contract with the receiver of the request: a changed letter or a changed case
  // makes a different field.
  static constexpr std::string_view GUID = "Guid";
  static constexpr std::string_view PLAN_ID = "PlanId";
  static constexpr std::string_view PAN_NO = "PanNo";
  static constexpr std::string_view PAN_NAME = "PanName";
  // "AppVer" here and "AppVersion" further down are two different keys; a request has to use the
  // one its receiver reads.
  static constexpr std::string_view APP_VER = "AppVer";
  static constexpr std::string_view PLATFORM = "Platform";
  static constexpr std::string_view WIDTH = "Width";
  static constexpr std::string_view HEIGHT = "Height";
  static constexpr std::string_view APP_VERSION = "AppVersion";
  static constexpr std::string_view INSTALLER = "Installer";
  static constexpr std::string_view DEVICE_MODEL = "DeviceModel";
  static constexpr std::string_view DEVICE_NAME = "DeviceName";
  // Written "Os", with a small s, in the same style as "Id" and "Otp".
  static constexpr std::string_view OS = "Os";
  static constexpr std::string_view DEVICE_ID = "DeviceId";
  static constexpr std::string_view DEVICE_TOKEN = "DeviceToken";
  // The bare "Id" is a key of its own and does not stand in for "UserId", "DeviceId" or "TblId".
  static constexpr std::string_view ID = "Id";
  static constexpr std::string_view WIN_TYPE = "WinType";
  static constexpr std::string_view PROFILE_PIC = "ProfilePic";
  // The name and the text differ: the period travels under the key "Time".
  static constexpr std::string_view LEADERBOARD_PERIOD = "Time";
  static constexpr std::string_view REFERRAL_CODE = "ReferralCode";
  // Shortened in the text, as are "Amt" and "Pos" below, so the key cannot be derived from the
  // constant's name.
  static constexpr std::string_view TABLE_ID = "TblId";
  static constexpr std::string_view VERIFICATION_REQ_TYPE = "VerificationReqType";
  static constexpr std::string_view MOBILE_NO = "MobileNo";
  static constexpr std::string_view OTP = "Otp";
  static constexpr std::string_view LATITUDE = "Latitude";
  static constexpr std::string_view LONGITUDE = "Longitude";
  static constexpr std::string_view AMT = "Amt";
  static constexpr std::string_view COUPON = "Coupon";
  // This and "ToUserId" name the two sides of a request between users, apart from the single
  // "UserId".
  static constexpr std::string_view FROM_USER_ID = "FromUserId";
  static constexpr std::string_view TO_USER_ID = "ToUserId";
  static constexpr std::string_view POSITION = "Pos";
  static constexpr std::string_view SENDER_ID = "SenderId";
  static constexpr std::string_view COUNTRY_ID = "CountryId";
  static constexpr std::string_view REWARD_ID = "RewardId";
  static constexpr std::string_view NAME = "Name";
  static constexpr std::string_view ADDRESS = "Address";
  static constexpr std::string_view PAN_CARD = "PanCard";
  // The spelling "Adhaar" is part of the key, here and in the next line, and can only change
  // together with the receiver.
  static constexpr std::string_view ADHAAR_CARD_FRONT = "AdhaarCardFront";
  static constexpr std::string_view ADHAAR_CARD_BACK = "AdhaarCardBack";

  // Sprite resources.
  static constexpr std::string_view ICON_RADION_ON = "radio_button";
  // The "_bg" sprite is the unselected state and the plain name the selected one; the check box
  // pair below follows the same pattern.
  static constexpr std::string_view ICON_RADION_OFF = "radio_button_bg";
  static constexpr std::string_view ICON_CHECK_BOX = "checkbox";
  static constexpr std::string_view ICON_UNCHECK_BOX = "checkbox_bg";
  static constexpr std::string_view ICON_STAR = "icon_star";
  static constexpr std::string_view ICON_ARROW = "icon_arrow";
  // Pawn sprites include their folder, while the icons above are bare names, so no folder may be
  // put in front of these a second time.
  static constexpr std::string_view PAWN_RED = "GamePlay/pawn_red";
  static constexpr std::string_view PAWN_GREEN = "GamePlay/pawn_green";
  static constexpr std::string_view PAWN_YELLOW = "GamePlay/pawn_yellow";
  static constexpr std::string_view PAWN_BLUE = "GamePlay/pawn_blue";
  // The closing slash marks a folder prefix: the caller appends the sprite's name directly, so
  // "GamePlay/Rank/" and "1" would give "GamePlay/Rank/1".
  static constexpr std::string_view WINNER_RANK_PATH = "GamePlay/Rank/";
  static constexpr std::string_view HAND_ICON_LEFT = "GamePlay/hand_icon_left";
  static constexpr std::string_view HAND_ICON_RIGHT = "GamePlay/hand_icon_right";
  // A prefix like WINNER_RANK_PATH, as are the shop and default user paths below; dropping the
  // slash would fuse folder and file name.
  static constexpr std::string_view PATH_COUNTRY_FLAGS = "Flags/";
  static constexpr std::string_view PATH_SHOP_ITEMS = "Shop/";
  static constexpr std::string_view PATH_DEFAULT_USER_ICON = "default/User/";
  // Written with a hyphen, where the other sprite names use underscores.
  static constexpr std::string_view ICON_DEFAULT_USER_IMAGE = "user-profile";
  static constexpr std::string_view ICON_NETWORK = "network_icon";
  static constexpr std::string_view ICON_OOPS = "oops_icon";
  static constexpr std::string_view ICON_DISCONNECT_SERVER = "disconnect_icon";
  static constexpr std::string_view ICON_DEFAULT_FLAG_IMAGE = "default_country";

  // Appended to the application's temporary-cache folder.
  static constexpr std::string_view PATH_TEMPORARY_CACHE = "/Resources/Cache/";

  // Analytics event names; the last two are declared and not sent.
  static constexpr std::string_view EVENT_PROFILE_COMPLETE = "profile_complete_event";
  // Event names follow no single pattern: this one and the next lack the "_event" ending of the
  // other two. Reports group by the exact text, so a changed name starts a new event.
  static constexpr std::string_view EVENT_FIRST_PAYMENT = "first_payment";
  static constexpr std::string_view EVENT_GAMEJOIN_PLAY = "gamejoin_play";
  static constexpr std::string_view EVENT_WITHDRAWAL = "withdrawal_event";

  static constexpr std::string_view LOGIN_TYPE_GUEST = "Guest";
  static constexpr std::string_view LOGIN_TYPE_FACEBOOK = "Facebook";
  static constexpr std::string_view LOGIN_TYPE_GMAIL = "Gmail";
  // The same text as the request key USER_ID, but this is a value that names a kind of login and
  // not a field name.
  static constexpr std::string_view LOGIN_TYPE_USERID = "UserId";
  static constexpr std::string_view LOGIN_TYPE_ONLOGIN = "Login";

  // A version text itself, unlike APP_VER and APP_VERSION, which are only the names of request
  // fields.
  static constexpr std::string_view GAME_VERSION = "v2";
  static constexpr std::string_view BRAND_CHIP = "Chips";
  // Key of a push message's data.
  static constexpr std::string_view PUSH_NOTIFICATION_DATA = "jsondata";
  // Seconds.
  static constexpr float SLIDE_DIALOG_DELAY = 0.2f;
  static constexpr std::string_view PLAY_STORE_URL = "";

  // Fills the `API` addresses and the `Base` picture addresses from the back-office address. Nothing in
  // the program calls it, so those addresses stay empty at run time.
  static void InitApiUrl(std::string_view baseUrl, std::string_view baseProfilePicUrl,
                         std::string_view baseClubPicUrl, std::string_view baseNoticePicUrl);
};

// Hexadecimal RGB of the four seat colours.
class BoardColor {
 public:
  BoardColor() = delete;

  // Two hexadecimal digits each for red, green and blue after the "#": BC, 14 and 19 are 188, 20
  // and 25.
  static constexpr std::string_view RED = "#BC1419";
  static constexpr std::string_view GREEN = "#039543";
  static constexpr std::string_view YELLOW = "#F4D000";
  static constexpr std::string_view BLUE = "#0F95E4";
};

// Names of the remote calls, and of the two room broadcasts.
class RPC {
 public:
  // As with Constant, the class only groups names and cannot be instantiated.
  RPC() = delete;

  // A call is found by this text, so it has to match the receiving side letter for letter. Nearly
  // all are lower case without separators; the C++ name is only a local label and often differs.
  static constexpr std::string_view MOBILE_REGISTRATION = "mobileregistration";
  static constexpr std::string_view ADD_MONEY = "addmoney";
  static constexpr std::string_view APPLY_COUPON = "applycoupon";
  static constexpr std::string_view CONVERT_AMOUNT = "convertamount";
  static constexpr std::string_view CLAIM_WELCOME_BONUS = "claimwelcomebonus";
  static constexpr std::string_view GET_STATE_LIST = "getstatelist";
  static constexpr std::string_view GAME_RULES = "gamerules";
  static constexpr std::string_view LEADER_BOARD_RULES = "leaderboardrules";
  static constexpr std::string_view CHECK_FOR_UPDATE = "checkforupdate";
  static constexpr std::string_view PIN_CHANGE = "pinchange";
  static constexpr std::string_view GET_SHOP_PLAN = "shopplanlist";
  // A separate call from "shopplanlist", not a newer spelling of it; both names remain in use as
  // constants.
  static constexpr std::string_view GET_SHOP_PLAN_NEW = "shopplanlistnew";
  static constexpr std::string_view GET_UPI_TRANS_INFO = "upitransinfo";
  static constexpr std::string_view GET_CONTACT_US_DATA = "getcontactusdata";
  static constexpr std::string_view GET_ONLINE_PLAYERS = "getonlineplayers";
  // Distinct from "getwithdrawotp" further down, which is a one-time password call of its own for
  // withdrawals.
  static constexpr std::string_view GET_OTP = "getotp";
  static constexpr std::string_view VALIDATE_REFERRAL = "validatereferral";
  static constexpr std::string_view REGISTER_USER = "registeruser";
  static constexpr std::string_view LOGIN_USER = "loginuser";
  static constexpr std::string_view RETRIEVE_PIN = "retrievepin";
  // Ends in "guid", like the coin balance and withdraw amount calls, although the constants' names
  // do not show it.
  static constexpr std::string_view EDIT_PROFILE = "editprofileguid";
  static constexpr std::string_view GET_USER_COIN_BALANCE = "getusercoinbalanceguid";
  static constexpr std::string_view GET_ONLINE_GAME_BETLIST = "getonlinegamebetlist";
  static constexpr std::string_view CREATE_PVT_TABLE = "createpvttable";
  static constexpr std::string_view JOIN_PVT_TABLE = "joinpvttable";
  static constexpr std::string_view GET_GAME_INFO = "getgameinfo";
  static constexpr std::string_view UPDATE_USER_PEER = "updateuserpeer";
  static constexpr std::string_view GET_PROFILE = "getprofile";
  static constexpr std::string_view GIFT_LIST = "giftlist";
  static constexpr std::string_view WITHDRAWAL_REQUEST = "withdrawalrequest";
  static constexpr std::string_view WITHDRAWAL_LIST = "withdrawallist";
  static constexpr std::string_view GET_KYC_DATA = "getkycdata";
  static constexpr std::string_view CURRENT_GAME = "currentgame";
  static constexpr std::string_view GET_GAME_WIN_DETAILS = "getgamewindetails";
  static constexpr std::string_view GET_MY_GAMES = "getmygames";
  // The text is just "notice", without the "get" that the constant's name suggests.
  static constexpr std::string_view GET_NOTICE = "notice";
  static constexpr std::string_view UPDATE_FCM_TOKEN = "updatefcmtoken";
  static constexpr std::string_view GET_WITHDRAW_OTP = "getwithdrawotp";
  static constexpr std::string_view WITHDRAW_AMOUNT = "withdrawamountguid";
  static constexpr std::string_view WITHDRAW_CANCEL = "withdrawcancel";
  static constexpr std::string_view GET_LEADERBOARD_LIST = "getleaderboardlist";
  // The three leaderboard names differ only in small parts: the plain list, the one ending in
  // "previous" and the one with "win" inside. They are separate calls.
  static constexpr std::string_view LEADER_BOARD_PREVIOUS = "getleaderboardlistprevious";
  static constexpr std::string_view LEADER_BOARD_WIN = "getwinleaderboardlist";
  // This name and the next contain an underscore, unlike the other calls; it is part of the name.
  static constexpr std::string_view N_LOGOUT = "n_logout";
  static constexpr std::string_view BANNER_LIST = "banner_list";
  // Belongs with "createpvttable" and "joinpvttable" above, although its constant puts the verb
  // last.
  static constexpr std::string_view PRIVATE_TABLE_GET = "getpvttable";
  static constexpr std::string_view GET_JACKPOT_CLAIM_TIME = "getjackpotclaimtime";
  static constexpr std::string_view CLAIM_JACKPOT = "claimjackpot";
  static constexpr std::string_view GET_HEADLINES = "getheadlines";
  static constexpr std::string_view MOBILE_VERIFICATION = "mobileverification";

  // The two broadcasts are in mixed case, unlike the lower-case call names above, and must be sent
  // and matched in exactly this form.
  static constexpr std::string_view SEND_CHAT_MESSAGE = "ChatMessage";
  static constexpr std::string_view SEND_EMOJI = "SendEmoji";
};

// Picture base addresses; filled by `Constant::InitApiUrl`.
class Base {
 public:
  Base() = delete;

  inline static std::string URL;
  // This and the next two each become the base address followed by the matching path argument, and
  // can be reassigned at any time, so a copy taken earlier does not follow a later change.
  inline static std::string PROFILE_PIC_URL;
  inline static std::string CLUB_PIC_URL;
  inline static std::string NOTICE_PIC_URL;
};

// Back-office addresses; filled by `Constant::InitApiUrl`, shown only in log lines.
class API {
 public:
  API() = delete;

  // A mutable string, not a constant: it is empty until filled, and each call of InitApiUrl
  // overwrites it.
  inline static std::string APP_BLOCKER;
  inline static std::string KYC;
  inline static std::string MAINTENANCE;
  inline static std::string UPLOAD_MEDIA;
  // From here on the paths begin with "/api/", while the four above use "/Api/"; on a server that
  // distinguishes case these are different paths.
  inline static std::string GET_TRADE_RECORD_LIST;
  inline static std::string GET_MEMBERS;
  inline static std::string GET_CLUB_TABLES;
  inline static std::string GET_NOTICE_DATA;
  inline static std::string LAST_PAYMENT_STATUS;
};

}  // namespace ludo
