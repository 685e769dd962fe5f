/*
 * Holds the music settings and the last MCI error, starting at success.
 */
#include "sound/sound_state.h"

namespace morven {

MusicState Music;
int32_t MciError = 0;

}  // namespace morven
