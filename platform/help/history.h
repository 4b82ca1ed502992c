// The help window's Back and Forward: the places a reader left, whatever a
// backend keeps as a place. Standard library only.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace ampliq::platform {

template <typename Place>
class HelpHistory {
  public:
    // A new document: nothing to go back to, and its first topic is no step.
    void Clear() {
        back_.clear();
        forward_.clear();
        shown_ = false;
    }

    // The reader went to a topic from `before`; a step that Back undoes when
    // the view `moved`, and the end of whatever Forward would have redone.
    void Went(Place before, bool moved) {
        if (shown_ && moved) {
            back_.push_back(std::move(before));
            forward_.clear();
        }
        shown_ = true;
    }

    // Where Back (Forward) goes from `here`, which Forward (Back) then
    // returns to; nullopt when there is nowhere.
    std::optional<Place> Back(Place here) { return Travel(back_, forward_, std::move(here)); }
    std::optional<Place> Forward(Place here) { return Travel(forward_, back_, std::move(here)); }

    bool CanGoBack() const { return !back_.empty(); }
    bool CanGoForward() const { return !forward_.empty(); }

  private:
    static std::optional<Place> Travel(std::vector<Place>& from, std::vector<Place>& to,
                                       Place here) {
        if (from.empty()) return std::nullopt;
        to.push_back(std::move(here));
        Place place = std::move(from.back());
        from.pop_back();
        return place;
    }

    std::vector<Place> back_;
    std::vector<Place> forward_;
    bool shown_ = false;
};

}  // namespace ampliq::platform
