// The entry point the forms runtime looks up after loading this module.
#include "orvforms/presenter.h"
#include "qt_presenter.h"

#include <new>
#include <type_traits>

extern "C" ORV_API orv::forms::Presenter* orvforms_CreateWindowPresenter() noexcept {
    return new (std::nothrow) orv::forms::qt::QtPresenter;
}

static_assert(std::is_convertible_v<decltype(&orvforms_CreateWindowPresenter),
                                    orv::forms::CreateWindowPresenterFunction>);
