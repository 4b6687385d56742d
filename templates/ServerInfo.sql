-- Saved server list: one row per (workstation user, server). Passwords live in the
-- system keyring; PWHash stays empty.
CREATE TABLE Servers (
    ServerName TEXT,
    WindowsLoginName TEXT,
    LoginName TEXT,
    Port TEXT,
    PWHash TEXT,
    LastConnectTime TEXT
);
