#pragma once
// The right to show one popup, handed out by PopupArbiter: the id of the granted request.
namespace game {

struct PopupLease {
    /// The request this lease was granted to; 0 for no lease.
    int RequestId = 0;

    /// A lease of a real request (request ids start at 2, so 0 and 1 never name one).
    bool IsValid() const { return RequestId != 0; }

    friend bool operator==(const PopupLease&, const PopupLease&) = default;
};

}  // namespace game
