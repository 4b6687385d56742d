// A drawing module built for another version of the program, which the command must refuse.
#include "cli/CommandDrawing.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const char tarvelin_drawing_mark[] = TARVELIN_DRAWING_MARK "0.0.1";

extern "C" Q_DECL_EXPORT const tarvelin::CommandDrawing* tarvelin_command_drawing() {
    static const tarvelin::CommandDrawing drawing{"0.0.1", nullptr, nullptr,
                                                  nullptr, nullptr, nullptr};
    return &drawing;
}
