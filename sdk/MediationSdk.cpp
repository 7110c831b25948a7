#include "sdk/MediationSdk.h"

namespace sdk {

std::string MediationSdk::ErrorCodeName(int code) {
    switch (code) {
        case kNoFill:
            return "NoFill";
        case kUnspecified:
            return "Unspecified";
        case kNetworkError:
            return "NetworkError";
        case kNetworkTimeout:
            return "NetworkTimeout";
        case kAdNotReady:
            return "AdNotReady";
        case kAdAlreadyShowing:
            return "AdAlreadyShowing";
        default:
            return std::to_string(code);
    }
}

}  // namespace sdk
