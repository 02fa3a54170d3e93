#!/usr/bin/env bash
# One player on two devices and one velmora-server: tests/journeys/two_devices.sh FOLDER-of-the-programs.
# The clocks of the devices decide nothing. The first device's runs ahead by SKEW seconds (10 minutes, then 6 hours):
# it saves, the second device plays on, and the first then starts at what the second played, with the energy that
# the second spent. A device that was open all along, and decides from an older version of the slot, takes the newer
# one instead of writing over it. A server that goes back to an older copy of its database loses no slot of the
# device's, and brings back none that was deleted. A story erased on one device while the other plays it stays erased,
# and the other's decision from it costs nothing.
set -euo pipefail
programs=$1
work=$(mktemp -d)
server=
open_device=
trap '[[ -z $open_device ]] || kill "$open_device"; [[ -z $server ]] || kill "$server"; rm -rf "$work"' EXIT

fail() {
    echo "$1" >&2
    cat "$work/log" >&2
    exit 1
}

# The playtest's clock goes on from the date kept in the data folder: 2 March 2026 at noon for a new one.
readonly FIRST_DATE=1772452800000

start_server() {
    "$programs/velmora-server" --port 0 --data-dir "$work/server" >"$work/server.out" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        url=$(sed -n 's/^Serving at //p' "$work/server.out")
        [[ -z $url ]] || return 0
        sleep 0.1
    done
    fail "The server did not start: $(cat "$work/server.out")"
}

stop_server() {
    kill "$server"
    wait "$server" || true
    server=
}

# A device signed in to a game account, with its clock `skew` seconds ahead.
new_device() {
    local folder=$work/$1 account=$2 skew=$3
    mkdir -p "$folder"
    echo "{\"user\":{\"id\":\"$account\",\"userName\":\"Player\"},\"achievements\":[]}" >"$folder/GameServices.json"
    echo $((FIRST_DATE + skew * 1000)) >"$folder/PlaytestDate"
}

# Plays the commands given on one device, which is then shut down.
play() {
    local device=$1
    shift
    printf '%s\n' "$@" | "$programs/velmora-playtest" --server "$url" --data-dir "$work/$device" /dev/stdin \
        >"$work/log" 2>&1
}

# A device that stays open meanwhile: it is sent one command at a time, and each must succeed.
open_device() {
    coproc OPEN { "$programs/velmora-playtest" --server "$url" --data-dir "$work/$1" 2>"$work/open.err"; }
    open_device=$OPEN_PID
}

tell() {
    local answer
    echo "$1" >&"${OPEN[1]}"
    IFS= read -r -t 300 answer <&"${OPEN[0]}" || fail "The open device did not answer \"$1\"."
    [[ $answer == *'"ok":true'* ]] || fail "The open device failed \"$1\": $answer"
    echo "$answer"
}

close_device() {
    exec {OPEN[1]}>&-
    wait "$open_device" || true
    open_device=
}

# The energy that a device shows: "daily bonus".
energy_of() {
    python3 -c 'import json, sys; player = json.loads(sys.argv[1])["player"]; print(player["dailyEnergy"], player["bonusEnergy"])' "$1"
}

start_server
for skew in 600 21600; do
    rm -rf "$work/first" "$work/second"
    new_device first "player-$skew" "$skew"
    new_device second "player-$skew" 0
    play first 'play 1 choice' 'hold "I never really left." 1.2' 'await story.command Dialogue' 'wait 2' \
        'expect story.commandId 18' || fail "Ahead by $skew s, the first device did not save."
    play second 'play 1 choice' 'expect story.commandId 40' 'hold "She chose the right person." 1.2' \
        'await story.command Dialogue' 'wait 2' 'expect story.commandId 42' 'expect player.dailyEnergy 8' ||
        fail "Ahead by $skew s, the second device did not go on from the first device's slot."
    play first 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 42' \
        'expect player.dailyEnergy 8' || fail "Ahead by $skew s, the first device rewound the second's progress."
    play second 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 42' ||
        fail "Ahead by $skew s, the second device lost its progress."
done

# One device decides on while the other stays open at an older version of the slot, and then decides: its decision
# would undo three of the first's. It is told, and plays on from where the first left, and only what the server took
# was paid for.
new_device a player-open 0
new_device b player-open 0
play a 'play 1 choice' 'hold "I never really left." 1.2' 'await story.command Dialogue' 'wait 2' \
    'expect story.commandId 18' || fail "The first device did not reach command 18."
open_device b
tell 'play 1 @Play' >/dev/null
tell 'press @Play' >/dev/null
tell 'await story.command Dialogue' >/dev/null
tell 'expect story.commandId 18' >/dev/null
play a 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 18' \
    'play 1 choice' 'hold "She chose the right person." 1.2' 'await story.command Dialogue' \
    'play 1 choice' 'hold "Go to the map shop" 1.2' 'await story.command Dialogue' \
    'play 1 choice' 'expect story.commandId 75' 'hold "Offer my sandwich" 1.2' 'await story.command Dialogue' 'wait 2' \
    'expect story.commandId 77' || fail "The first device did not go on to command 77."
grep -q '"commandId":77' "$work/a/Slot1.json" || fail "The first device did not keep command 77."
tell 'play 1 choice' >/dev/null
tell 'expect story.commandId 40' >/dev/null
tell 'hold "She chose the right person." 1.2' >/dev/null
tell 'until "This story went on on another device"' >/dev/null
tell 'press @PopupButton0' >/dev/null
tell 'await story.command Dialogue' >/dev/null
tell 'expect story.commandId 77' >/dev/null
tell 'happened log "went on on another device"' >/dev/null
landed=$(energy_of "$(tell look)")
close_device
grep -q '"commandId":77' "$work/b/Slot1.json" || fail "The open device did not take the slot at command 77."
play a 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 77' 'look' ||
    fail "The first device did not resume at command 77."
[[ $(energy_of "$(grep '"player":{' "$work/log" | tail -1)") == "$landed" ]] ||
    fail "The devices disagree on the energy: $landed on the open one."

# The other device erases the story that the open one plays, and starts it over: the open one's next decision would
# bring it back. It is told, pays nothing, and keeps nothing of the erased story.
open_device a
tell 'play 1 @Play' >/dev/null
tell 'press @Play' >/dev/null
tell 'await story.command Dialogue' >/dev/null
tell 'expect story.commandId 77' >/dev/null
before=$(energy_of "$(tell look)")
play b 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'press @Pause' 'press @Replay' 'press @Slot1Open' \
    'press @PopupButton1' 'press Yes' 'await scene EpisodeLoadScreen' 'play 1 @NameOK' || fail "The story was not erased."
tell 'play 1 choice' >/dev/null
tell 'expect story.commandId 104' >/dev/null
tell 'hold "Search the map drawers" 1.2' >/dev/null
tell 'until "This story went on on another device"' >/dev/null
tell 'press @PopupButton0' >/dev/null
after=$(energy_of "$(tell look)")
close_device
[[ $after == "$before" ]] || fail "The refused decision was paid for: $before, then $after."
! grep -qE '"commandId":(77|104|10[5-9])' "$work/a/Slot1.json" || fail "The open device kept the erased story."

# Slot 1 is at a decision when the server's database is copied; slot 2 is begun after, from Replay. The copy comes
# back without its last good copy: the server has never heard of slot 2, which the device keeps and sends back.
stop_server
cp "$work/server/Services.db" "$work/older.db"
start_server
play second 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'press @Pause' 'press @Replay' 'press @Slot2Open' 'await scene EpisodeLoadScreen' \
    'play 1 choice' 'hold "I never really left." 1.2' 'await story.command Dialogue' 'wait 2' \
    'expect player.slot 2' || fail "Slot 2 was not played."
stop_server
cp "$work/older.db" "$work/server/Services.db"
rm -f "$work/server/Services.db-wal" "$work/server/Services.db-shm" "$work/server/Services.db.last-good"
start_server
play second 'play 1 @Play' 'happened log "sends its own back"' || fail "The device did not send slot 2 back."
grep -q '"commandId":18' "$work/second/Slot2.json" || fail "Slot2.json is gone."
# The first device, of the same player, finds it there.
play first 'play 1 @Play' || fail "The first device did not start."
grep -q '"commandId":18' "$work/first/Slot2.json" || fail "The server did not get slot 2 back."

# Slot 2 is deleted after the server's database is copied, and the copy comes back: the device sends the deletion
# again, and neither device gets the slot back.
stop_server
cp "$work/server/Services.db" "$work/older.db"
start_server
play second 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect player.slot 1' 'press @Pause' \
    'press @Replay' 'press @Slot2Open' 'press @PopupButton1' 'press Yes' 'await popup null' 'absent @Slot2Names' ||
    fail "Slot 2 was not deleted."
stop_server
cp "$work/older.db" "$work/server/Services.db"
rm -f "$work/server/Services.db-wal" "$work/server/Services.db-shm" "$work/server/Services.db.last-good"
start_server
play second 'play 1 @Play' 'happened log "sends its own back"' 'press @Play' 'await story.command Dialogue' \
    'press @Pause' 'press @Replay' 'absent @Slot2Names' || fail "The device did not keep slot 2 deleted."
! grep -q '"commandId":18' "$work/second/Slot2.json" || fail "Slot 2 came back on the device."
play first 'play 1 @Play' || fail "The first device did not start."
! grep -q '"commandId":18' "$work/first/Slot2.json" || fail "Slot 2 came back on the other device."
echo "Two devices, their clocks 10 minutes and 6 hours apart, one open at an older version, and an older database" \
    "lost no progress and brought back no deleted slot."
