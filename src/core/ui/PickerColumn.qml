pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel

// One column of a picker in the pickers' dark look: the numbers 0 to
// `model` - 1 written with two digits (hours, minutes), the chosen one in the
// middle band. Besides dragging, the wheel moves it a value a notch, Up and
// Down move it a value while it has focus, held down too (Tab reaches it; a
// ring shows it), and a click on a value above or below chooses that value.
// A screen reader reads each value shown as a list item, the chosen one
// selected, and presses one as a click does.
Tumbler {
    id: column

    // What a screen reader announces before the chosen value.
    property string name
    // The value of each place: 15 makes a column of 00, 15, 30, 45.
    property int step: 1

    width: 72
    height: 200
    visibleItemCount: 5
    wrap: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.SpinBox
    Accessible.name: column.name + " " + PickerDates.twoDigits(column.currentIndex * column.step)

    function _choose(index: int) {
        column.currentIndex = index;
        column.forceActiveFocus(Qt.MouseFocusReason);
    }
    function _step(steps: int) {
        column.currentIndex = wheelSteps.moved(column.currentIndex, steps, column.count, column.wrap);
    }

    // The style's column ignores a held key's repeats; these do not.
    Keys.onUpPressed: column._step(-1)
    Keys.onDownPressed: column._step(1)

    WheelSteps {
        id: wheelSteps
    }
    WheelHandler {
        onWheel: event => {
            const steps = wheelSteps.take(event.angleDelta);
            if (steps !== 0)
                column._step(steps);
        }
    }

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height / column.visibleItemCount
            radius: 12
            color: Colors.tint(Colors.cyan500, 0.15)
        }
        FocusRing {
            shown: column.activeFocus
            cornerRadius: 12
            outset: 0
        }
    }

    delegate: Text {
        id: value
        textFormat: Text.PlainText
        required property int index
        readonly property bool chosen: value.index === column.currentIndex
        objectName: "pickerValue" + PickerDates.twoDigits(value.index * column.step)
        text: PickerDates.twoDigits(value.index * column.step)
        color: value.chosen ? Colors.cyan500 : "white"
        opacity: value.chosen ? 1 : 0.5
        font.pixelSize: value.chosen ? Type.titleLarge : Type.subtitle
        font.bold: value.chosen
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.ListItem
        Accessible.name: value.text
        Accessible.selectable: true
        Accessible.selected: value.chosen
        Accessible.onPressAction: column._choose(value.index)

        TapHandler {
            onTapped: column._choose(value.index)
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
