# Sources of the save storage (db, its codec in utl and the encrypted
# connection in dragon/core) and the scheduler it runs on, listed for the
# test and benchmark programs that build it without the rest of the game.
file(GLOB TW_DB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/db/*.cpp)
list(APPEND TW_DB_SOURCES
    ${PROJECT_SOURCE_DIR}/src/utl/SaltedCodec.cpp
    ${PROJECT_SOURCE_DIR}/src/utl/XDBValueHelp.cpp
    ${PROJECT_SOURCE_DIR}/src/dragon/core/DgSqlite.cpp
    ${PROJECT_SOURCE_DIR}/src/App.cpp
    ${PROJECT_SOURCE_DIR}/src/kit/core/managers/TimerManager.cpp)
