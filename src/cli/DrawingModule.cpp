// The drawing part of tarvelin-report, loaded only by runs that draw, so that a run writing
// tables does not load Qt's painting, fonts and their libraries.
#include "cli/CommandDrawing.h"

#include <QtGlobal>

#define TARVELIN_STRING(x) #x
#define TARVELIN_VERSION_TEXT(a, b, c) \
    TARVELIN_STRING(a) "." TARVELIN_STRING(b) "." TARVELIN_STRING(c)
extern "C" Q_DECL_EXPORT const char tarvelin_drawing_mark[] =
    TARVELIN_DRAWING_MARK TARVELIN_VERSION_TEXT(TARVELIN_VERSION_MAJOR, TARVELIN_VERSION_MINOR,
                                                TARVELIN_VERSION_PATCH);

extern "C" Q_DECL_EXPORT const tarvelin::CommandDrawing* tarvelin_command_drawing() {
    return &tarvelin::linkedCommandDrawing();
}
