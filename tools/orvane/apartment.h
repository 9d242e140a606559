// The thread's apartment for the run: every object is created and released
// inside it.
#pragma once

namespace orv::cli {

class Apartment {
public:
    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

} // namespace orv::cli
