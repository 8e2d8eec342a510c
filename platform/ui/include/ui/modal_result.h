#pragma once

namespace ui {

// Result of a modal form or message dialog. None keeps a modal form open.
enum class ModalResult { None = 0, OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll };

}  // namespace ui
